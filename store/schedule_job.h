// The 4124-byte schedule job record that the recorder application and the wizard share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::size_t kJobTextSize = 1024;  // text fields: 1023 characters and a terminator
constexpr std::size_t kJobRecordSize = 4124;

struct ScheduleJob {
    std::int32_t Channel = 0;
    char ProgramName[kJobTextSize] = {};
    std::int32_t StartHour = 0;
    std::int32_t StartMinute = 0;
    std::int32_t EndHour = 0;
    std::int32_t EndMinute = 0;
    std::int32_t DateCode = 0;
    std::int32_t EnableMode = 0;
    char OutputPath[kJobTextSize] = {};
    char ProfileName[kJobTextSize] = {};
    char ProfileClass[kJobTextSize] = {};
};

// Byte offsets of the stored layout (little-endian int32, NUL-terminated 8-bit text).
namespace job_offset {
constexpr std::size_t Channel = 0;
constexpr std::size_t ProgramName = 4;
constexpr std::size_t StartHour = 1028;
constexpr std::size_t StartMinute = 1032;
constexpr std::size_t EndHour = 1036;
constexpr std::size_t EndMinute = 1040;
constexpr std::size_t DateCode = 1044;
constexpr std::size_t EnableMode = 1048;
constexpr std::size_t OutputPath = 1052;
constexpr std::size_t ProfileName = 2076;
constexpr std::size_t ProfileClass = 3100;
}  // namespace job_offset

using JobBytes = std::array<std::uint8_t, kJobRecordSize>;

JobBytes ToBytes(const ScheduleJob& job);
ScheduleJob FromBytes(const JobBytes& bytes);

// Copies text into a record field up to 1023 bytes plus the terminator; longer text is cut before
// the character that does not fit whole, and a lead byte alone at its end is left out. The bytes
// behind the terminator keep what they held.
void SetJobText(char (&field)[kJobTextSize], std::string_view text);

// The text of a field up to its first NUL (or all 1024 bytes when a foreign record has none),
// without a lead byte alone at its end.
std::string JobText(const char (&field)[kJobTextSize]);

// Field-by-field copy (texts up to and including their terminator; the destination's bytes behind
// it are kept), as the sheet moves the record between the stored job and its working copy.
void CopyJobFields(const ScheduleJob& from, ScheduleJob& to);
// The profile's class and name alone, copied as CopyJobFields copies them.
void CopyJobProfile(const ScheduleJob& from, ScheduleJob& to);
