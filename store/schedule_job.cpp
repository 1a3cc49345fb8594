#include "store/schedule_job.h"

#include <algorithm>
#include <cstring>

#include "base/ansi_text.h"
#include "base/byte_order.h"

namespace {

void PutInt(JobBytes& b, std::size_t at, std::int32_t v) {
    PutLe32(b.data() + at, static_cast<std::uint32_t>(v));
}

std::int32_t GetInt(const JobBytes& b, std::size_t at) {
    return static_cast<std::int32_t>(GetLe32(b.data() + at));
}

void PutText(JobBytes& b, std::size_t at, const char (&field)[kJobTextSize]) {
    std::memcpy(b.data() + at, field, kJobTextSize);
}

void GetText(const JobBytes& b, std::size_t at, char (&field)[kJobTextSize]) {
    std::memcpy(field, b.data() + at, kJobTextSize);
}

// The temporary string ends at the first NUL, so a source field filled to all 1024 bytes still
// arrives terminated, with at most 1023 bytes of text.
void CopyText(const char (&from)[kJobTextSize], char (&to)[kJobTextSize]) {
    SetJobText(to, JobText(from));
}

}  // namespace

JobBytes ToBytes(const ScheduleJob& job) {
    // The offsets leave no gaps: ProfileClass at 3100 plus 1024 ends at 4124, so every byte is
    // overwritten.
    JobBytes b{};
    PutInt(b, job_offset::Channel, job.Channel);
    PutText(b, job_offset::ProgramName, job.ProgramName);
    PutInt(b, job_offset::StartHour, job.StartHour);
    PutInt(b, job_offset::StartMinute, job.StartMinute);
    PutInt(b, job_offset::EndHour, job.EndHour);
    PutInt(b, job_offset::EndMinute, job.EndMinute);
    PutInt(b, job_offset::DateCode, job.DateCode);
    PutInt(b, job_offset::EnableMode, job.EnableMode);
    PutText(b, job_offset::OutputPath, job.OutputPath);
    PutText(b, job_offset::ProfileName, job.ProfileName);
    PutText(b, job_offset::ProfileClass, job.ProfileClass);
    return b;
}

ScheduleJob FromBytes(const JobBytes& b) {
    ScheduleJob job;
    job.Channel = GetInt(b, job_offset::Channel);
    GetText(b, job_offset::ProgramName, job.ProgramName);
    job.StartHour = GetInt(b, job_offset::StartHour);
    job.StartMinute = GetInt(b, job_offset::StartMinute);
    job.EndHour = GetInt(b, job_offset::EndHour);
    job.EndMinute = GetInt(b, job_offset::EndMinute);
    job.DateCode = GetInt(b, job_offset::DateCode);
    job.EnableMode = GetInt(b, job_offset::EnableMode);
    GetText(b, job_offset::OutputPath, job.OutputPath);
    GetText(b, job_offset::ProfileName, job.ProfileName);
    GetText(b, job_offset::ProfileClass, job.ProfileClass);
    return job;
}

void SetJobText(char (&field)[kJobTextSize], std::string_view text) {
    // Reserving one byte keeps field[n] in bounds. A two-byte character starting at offset 1022
    // would need offset 1023 too, so n becomes 1022.
    const std::size_t n = SystemCodePage().Cut(text, kJobTextSize - 1).size();
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

std::string JobText(const char (&field)[kJobTextSize]) {
    const void* nul = std::memchr(field, '\0', kJobTextSize);
    const std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : kJobTextSize;
    return std::string(SystemCodePage().Cut(std::string_view(field, n), n));
}

void CopyJobFields(const ScheduleJob& from, ScheduleJob& to) {
    to.Channel = from.Channel;
    CopyText(from.ProgramName, to.ProgramName);
    to.DateCode = from.DateCode;
    to.EnableMode = from.EnableMode;
    CopyText(from.OutputPath, to.OutputPath);
    to.StartHour = from.StartHour;
    to.StartMinute = from.StartMinute;
    to.EndHour = from.EndHour;
    to.EndMinute = from.EndMinute;
    CopyJobProfile(from, to);
}

void CopyJobProfile(const ScheduleJob& from, ScheduleJob& to) {
    CopyText(from.ProfileName, to.ProfileName);
    CopyText(from.ProfileClass, to.ProfileClass);
}
