#include "store/once_jobs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>

#include "base/byte_order.h"
#include "store/job_list_keys.h"
#include "store/job_occurrence.h"
#include "store/next_run.h"

namespace {

constexpr std::string_view kHeader = "zrvxipg once-jobs 1";
constexpr std::string_view kLineEnd = "\r\n";

// An entry's fields after its day and time: the record's numbers, then its texts, in layout order.
constexpr std::size_t kIntOffsets[] = {job_offset::Channel,   job_offset::StartHour, job_offset::StartMinute,
                                       job_offset::EndHour,   job_offset::EndMinute, job_offset::DateCode,
                                       job_offset::EnableMode};
constexpr std::size_t kTextOffsets[] = {job_offset::ProgramName, job_offset::OutputPath,
                                        job_offset::ProfileName, job_offset::ProfileClass};
constexpr std::size_t kIntCount = std::size(kIntOffsets);
constexpr std::size_t kTextCount = std::size(kTextOffsets);
constexpr std::size_t kFieldCount = 2 + kIntCount + kTextCount;
// "YYYY-MM-DD HH:MM", then numbers of one digit and texts of none, each after a blank.
constexpr std::size_t kShortestEntry = 16 + 2 * kIntCount + 2 * kTextCount;

constexpr char kHexDigits[] = "0123456789abcdef";

// The value of a lowercase hex digit, -1 for any other byte.
constexpr std::array<std::int8_t, 256> HexValues() {
    std::array<std::int8_t, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[c] = -1;
    for (int d = 0; d < 16; ++d)
        values[static_cast<unsigned char>(kHexDigits[d])] = static_cast<std::int8_t>(d);
    return values;
}
constexpr std::array<std::int8_t, 256> kHexValues = HexValues();

// Years of four digits, so that a moment always has the width its line gives it.
bool IsCalendarDay(int year, int month, int day) {
    return year >= 0 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(month - 1, year);
}

auto Tuple(const OnceMoment& m) {
    return std::make_tuple(m.year, m.month, m.day, m.hour, m.minute);
}

void NextDay(OnceMoment& m) {
    if (++m.day <= DaysInMonth(m.month - 1, m.year))
        return;
    m.day = 1;
    if (++m.month > 12) {
        m.month = 1;
        ++m.year;
    }
}

// Days since 1970-01-01 of the proleptic Gregorian calendar. In 64 bits, so that even a moment that is
// no calendar day cannot overflow.
std::int64_t DayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Whether an over entry whose job is gone has been kept long enough.
bool PastKeptDays(const OnceMoment& m, const LocalTime& now) {
    const std::int64_t until = DayNumber(m.year, m.month, m.day) + kOverEntryKeptDays;
    const std::int64_t today = DayNumber(now.Year, std::int64_t{now.Month} + 1, now.Day);
    return std::make_tuple(today, now.Hour, now.Minute, now.Second) >
           std::make_tuple(until, m.hour, m.minute, 0);
}

void AppendPadded(std::string& out, int value, int width) {
    char digits[16];
    char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // A value out of range is written as it is; its line then reads as foreign.
    for (auto size = end - digits; value >= 0 && size < width; ++size)
        out += '0';
    out.append(digits, end);
}

void AppendInt(std::string& out, std::int32_t value) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A field's bytes up to its last one that is not zero. Most of a field is zeros, so they are skipped
// eight words at a time.
std::size_t UsedSize(const std::uint8_t* field) {
    std::uint64_t w[8];
    static_assert(kJobTextSize % sizeof w == 0);
    std::size_t size = kJobTextSize;
    while (size > 0) {
        std::memcpy(w, field + size - sizeof w, sizeof w);
        if ((w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) != 0)
            break;
        size -= sizeof w;
    }
    while (size > 0 && field[size - 1] == 0)
        --size;
    return size;
}

// Up to the field's last byte that is not zero, so that bytes behind a terminator are kept.
void AppendText(std::string& out, const std::uint8_t* field) {
    const std::size_t size = UsedSize(field);
    if (size == 0) {
        out += '-';
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + 2 * size);
    char* hex = &out[at];
    for (std::size_t i = 0; i < size; ++i) {
        *hex++ = kHexDigits[field[i] >> 4];
        *hex++ = kHexDigits[field[i] & 15];
    }
}

void AppendEntry(std::string& out, const OnceJob& job) {
    const OnceMoment& m = job.over;
    AppendPadded(out, m.year, 4);
    out += '-';
    AppendPadded(out, m.month, 2);
    out += '-';
    AppendPadded(out, m.day, 2);
    out += ' ';
    AppendPadded(out, m.hour, 2);
    out += ':';
    AppendPadded(out, m.minute, 2);
    for (const std::size_t at : kIntOffsets) {
        out += ' ';
        AppendInt(out, static_cast<std::int32_t>(GetLe32(job.record.data() + at)));
    }
    for (const std::size_t at : kTextOffsets) {
        out += ' ';
        AppendText(out, job.record.data() + at);
    }
}

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "YYYY-MM-DD" of a day that exists.
bool ReadDay(std::string_view text, OnceMoment& m) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && ReadDigits(text, 0, 4, m.year) &&
           ReadDigits(text, 5, 2, m.month) && ReadDigits(text, 8, 2, m.day) &&
           IsCalendarDay(m.year, m.month, m.day);
}

// "HH:MM" of a time of day.
bool ReadTime(std::string_view text, OnceMoment& m) {
    return text.size() == 5 && text[2] == ':' && ReadDigits(text, 0, 2, m.hour) &&
           ReadDigits(text, 3, 2, m.minute) && m.hour <= 23 && m.minute <= 59;
}

// Only the form AppendInt writes: no sign but '-', no leading zero, no "-0".
bool ReadInt(std::string_view text, std::int32_t& value) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 10 || (digits[0] == '0' && (digits.size() > 1 || negative)))
        return false;
    std::int64_t v = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// Only the form AppendText writes: "-", or lowercase hex that ends in a byte that is not zero. The
// field is zero already.
bool ReadText(std::string_view text, std::uint8_t* field) {
    if (text == "-")
        return true;
    if (text.empty() || text.size() % 2 != 0 || text.size() > 2 * kJobTextSize)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = kHexValues[static_cast<unsigned char>(text[i])];
        const int low = kHexValues[static_cast<unsigned char>(text[i + 1])];
        if (high < 0 || low < 0)
            return false;
        field[i / 2] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return field[text.size() / 2 - 1] != 0;
}

// A first look, so that few foreign lines take the room of a record: long enough, and "YYYY-MM-DD ".
bool MayBeEntry(std::string_view line) {
    return line.size() >= kShortestEntry && line[4] == '-' && line[7] == '-' && line[10] == ' ';
}

// The line as an entry, when it is exactly one; job is all zero on the way in.
bool ReadEntry(std::string_view line, OnceJob& job) {
    std::string_view fields[kFieldCount];
    std::size_t count = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t blank = line.find(' ', from);
        if (count == kFieldCount)
            return false;
        fields[count++] = line.substr(from, blank == std::string_view::npos ? blank : blank - from);
        if (blank == std::string_view::npos)
            break;
        from = blank + 1;
    }
    if (count != kFieldCount || !ReadDay(fields[0], job.over) || !ReadTime(fields[1], job.over))
        return false;
    for (std::size_t i = 0; i < kIntCount; ++i) {
        std::int32_t value = 0;
        if (!ReadInt(fields[2 + i], value))
            return false;
        PutLe32(job.record.data() + kIntOffsets[i], static_cast<std::uint32_t>(value));
    }
    for (std::size_t i = 0; i < kTextCount; ++i) {
        if (!ReadText(fields[2 + kIntCount + i], job.record.data() + kTextOffsets[i]))
            return false;
    }
    return true;
}

// The line from `at` without its end, and where the next one starts. Also a CR without its LF at the
// very end is a line end, where a write was cut between the two.
std::string_view LineAt(std::string_view text, std::size_t& at) {
    const void* const newline = std::memchr(text.data() + at, '\n', text.size() - at);
    const std::size_t end =
        newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - text.data()) : text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}  // namespace

std::string OnceJobsText(const OnceJobList& list) {
    std::string text;
    text.reserve(kHeader.size() + kLineEnd.size() + list.jobs.size() * 128);
    text += kHeader;
    text += kLineEnd;
    for (const OnceJob& job : list.jobs) {
        AppendEntry(text, job);
        text += kLineEnd;
    }
    for (const std::string& line : list.foreign) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

std::optional<std::string> OnceJobsFileText(const OnceJobList& list) {
    std::string text = OnceJobsText(list);
    if (text.size() > kOnceJobsReadLimit && !list.foreign.empty())
        text = OnceJobsText(OnceJobList{list.jobs, {}});
    if (text.size() > kOnceJobsReadLimit)
        return std::nullopt;
    return text;
}

std::optional<OnceJobList> ReadOnceJobs(std::string_view text) {
    if (text.size() > kOnceJobsReadLimit)
        return std::nullopt;
    OnceJobList list;
    // Room for the lines that may be entries, so that records are not moved as the list grows; at most
    // for as many as the job list holds jobs, so that a file of other lines takes little.
    constexpr std::size_t kRoomAhead = kMaxScheduleJobs;
    std::size_t room = 0;
    for (std::size_t at = 0; at < text.size() && room < kRoomAhead;)
        room += MayBeEntry(LineAt(text, at)) ? 1 : 0;
    list.jobs.reserve(room);
    bool first = true;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view line = LineAt(text, at);
        if (first) {
            if (line != kHeader)
                return std::nullopt;
            first = false;
            continue;
        }
        if (line.empty())
            continue;
        // Read in place, since a record is 4 KiB.
        bool entry = false;
        if (MayBeEntry(line)) {
            entry = ReadEntry(line, list.jobs.emplace_back());
            if (!entry)
                list.jobs.pop_back();
        }
        if (!entry)
            list.foreign.emplace_back(line);
    }
    return list;
}

bool IsOver(const OnceMoment& moment, const LocalTime& now) {
    return std::make_tuple(now.Year, now.Month + 1, now.Day, now.Hour, now.Minute, now.Second) >
           std::make_tuple(moment.year, moment.month, moment.day, moment.hour, moment.minute, 0);
}

std::optional<OnceMoment> OverMomentOf(const ScheduleJob& stored, const LocalTime& now,
                                       const std::optional<BroadcastDay>& guideDay) {
    const std::optional<JobOccurrence> next = NextOccurrence(stored, now);
    if (!next)
        return std::nullopt;
    const CalendarTime end = CalendarAfter(now, next->end);
    const OnceMoment first{end.year, end.month + 1, end.day, end.hour, end.minute};
    // A guide day that is no calendar day says nothing.
    if (!guideDay || !IsCalendarDay(guideDay->year, guideDay->month, guideDay->day))
        return first;
    // NextOccurrence found the start a time of day.
    OnceMoment onDay{guideDay->year, guideDay->month, guideDay->day, stored.StartHour, stored.StartMinute};
    if (IsTimeOfDay(stored.EndHour, stored.EndMinute)) {
        if (stored.EndHour * 60 + stored.EndMinute <= stored.StartHour * 60 + stored.StartMinute)
            NextDay(onDay);
        onDay.hour = stored.EndHour;
        onDay.minute = stored.EndMinute;
    }
    return Tuple(onDay) > Tuple(first) ? onDay : first;
}

OnceRemoval PlanOnceRemoval(const std::vector<std::optional<JobBytes>>& listed, const OnceJobList& list,
                            const LocalTime& now) {
    constexpr std::size_t kNoJob = std::numeric_limits<std::size_t>::max();
    const std::size_t n = list.jobs.size();
    std::vector<bool> over(n);
    for (std::size_t i = 0; i < n; ++i)
        over[i] = IsOver(list.jobs[i].over, now);
    std::vector<bool> named(listed.size(), false);
    std::vector<std::size_t> jobOf(n, kNoJob);
    const auto name = [&](std::size_t i) {
        for (std::size_t k = 0; k < listed.size(); ++k) {
            if (!named[k] && listed[k] && *listed[k] == list.jobs[i].record) {
                named[k] = true;
                jobOf[i] = k;
                return;
            }
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!over[i])
            name(i);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (over[i])
            name(i);
    }

    OnceRemoval removal;
    removal.kept.jobs.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const OnceJob& job = list.jobs[i];
        if (over[i] && jobOf[i] != kNoJob)
            removal.remove.push_back(jobOf[i]);
        const bool keep = over[i] ? jobOf[i] != kNoJob || !PastKeptDays(job.over, now) : jobOf[i] != kNoJob;
        if (keep)
            removal.kept.jobs.push_back(job);
    }
    std::sort(removal.remove.begin(), removal.remove.end());
    removal.kept.foreign = list.foreign;
    // kept.jobs is taken from list.jobs in order, so it differs exactly when it is shorter. A removal
    // changes the job list, so it counts as a change even when every entry stays.
    removal.changed = !removal.remove.empty() || removal.kept.jobs.size() != n;
    return removal;
}

void AddStoredJobs(OnceJobList& list, const std::vector<JobBytes>& stored, const std::vector<OnceJob>& once,
                   const LocalTime& now) {
    const auto storedAnew = [&](const OnceJob& job) {
        return IsOver(job.over, now) && std::find(stored.begin(), stored.end(), job.record) != stored.end();
    };
    list.jobs.erase(std::remove_if(list.jobs.begin(), list.jobs.end(), storedAnew), list.jobs.end());
    list.jobs.insert(list.jobs.end(), once.begin(), once.end());
}
