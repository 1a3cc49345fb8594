// Lists of jobs stored once, of any bytes: what is read is written and read back the same; a look at a
// job list made of the entries' own records (some altered, some absent, some twice) at a clock near
// their moments keeps the removal rule, checked against a model of it that counts equal records; and
// the moment a record is over by is never over already.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_time.h"
#include "store/once_jobs.h"
#include "store/schedule_job.h"

namespace {

// Not inlined, so that a finding's stack names the line of the check.
[[gnu::noinline]] void Check(bool ok) {
    if (!ok)
        std::abort();
}

constexpr std::int64_t kSecondsPerDay = 86400;
// The look's list is kept small: the rule compares every entry with every listed record.
constexpr std::size_t kLookedAt = 16;

// Days since 1970-01-01, proleptic Gregorian, and back.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

LocalTime CivilFromDays(std::int64_t days, std::int64_t secondOfDay) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t month1 = mp < 10 ? mp + 3 : mp - 9;
    LocalTime t;
    t.Year = static_cast<int>(yoe + era * 400 + (month1 <= 2));
    t.Month = static_cast<int>(month1 - 1);
    t.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.Weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    t.Hour = static_cast<int>(secondOfDay / 3600);
    t.Minute = static_cast<int>(secondOfDay % 3600 / 60);
    t.Second = static_cast<int>(secondOfDay % 60);
    return t;
}

std::int64_t SecondsOf(const OnceMoment& m) {
    return DaysFromCivil(m.year, m.month, m.day) * kSecondsPerDay + m.hour * 3600 + m.minute * 60;
}

std::int64_t SecondsOf(const LocalTime& t) {
    return DaysFromCivil(t.Year, t.Month + 1, t.Day) * kSecondsPerDay + t.Hour * 3600 + t.Minute * 60 +
           t.Second;
}

LocalTime ClockAt(std::int64_t seconds) {
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
    return CivilFromDays(days, seconds - days * kSecondsPerDay);
}

bool IsMoment(const OnceMoment& m) {
    const std::int64_t days = DaysFromCivil(m.year, m.month + 1, 1) - DaysFromCivil(m.year, m.month, 1);
    return m.month >= 1 && m.month <= 12 && m.day >= 1 && m.day <= days && m.hour >= 0 && m.hour <= 23 &&
           m.minute >= 0 && m.minute <= 59;
}

bool SameList(const OnceJobList& a, const OnceJobList& b) {
    return a.jobs == b.jobs && a.foreign == b.foreign;
}

std::size_t CountOf(const std::vector<std::optional<JobBytes>>& listed, const JobBytes& record) {
    return static_cast<std::size_t>(std::count_if(
        listed.begin(), listed.end(), [&](const std::optional<JobBytes>& r) { return r && *r == record; }));
}

// The rule as counts: of the records equal to an entry's, the entries not over name theirs first,
// then the over entries in list order take what is left.
void CheckRemoval(const std::vector<std::optional<JobBytes>>& listed, const OnceJobList& list,
                  const LocalTime& now) {
    const OnceRemoval r = PlanOnceRemoval(listed, list, now);
    const std::int64_t nowSeconds = SecondsOf(now);
    const std::size_t n = list.jobs.size();
    std::vector<bool> over(n);
    for (std::size_t i = 0; i < n; ++i) {
        over[i] = nowSeconds > SecondsOf(list.jobs[i].over);
        Check(IsOver(list.jobs[i].over, now) == over[i]);
    }
    // Removed: listed records, ascending, each once.
    for (std::size_t j = 0; j < r.remove.size(); ++j)
        Check(r.remove[j] < listed.size() && listed[r.remove[j]] &&
              (j == 0 || r.remove[j - 1] < r.remove[j]));

    std::vector<OnceJob> kept;
    std::size_t removedInAll = 0;
    std::vector<bool> counted(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (counted[i])
            continue;
        const JobBytes& record = list.jobs[i].record;
        std::size_t notOver = 0, overCount = 0;
        for (std::size_t k = i; k < n; ++k) {
            if (list.jobs[k].record == record) {
                counted[k] = true;
                ++(over[k] ? overCount : notOver);
            }
        }
        const std::size_t jobs = CountOf(listed, record);
        const std::size_t free = jobs > notOver ? jobs - notOver : 0;
        std::size_t removed = 0;
        for (const std::size_t k : r.remove)
            removed += *listed[k] == record ? 1 : 0;
        // Never a job that an entry not over names; every over entry that finds one removes it.
        Check(removed == std::min(overCount, free));
        removedInAll += removed;
    }
    // Every removed job is the record of an over entry.
    Check(removedInAll == r.remove.size());

    // Kept: entries not over with their jobs, over entries with theirs, and over entries without
    // within their days.
    std::vector<std::size_t> notOverRank(n), overRank(n);
    for (std::size_t i = 0; i < n; ++i) {
        const JobBytes& record = list.jobs[i].record;
        std::size_t rank = 0;
        for (std::size_t k = 0; k < i; ++k)
            rank += list.jobs[k].record == record && over[k] == over[i] ? 1 : 0;
        const std::size_t jobs = CountOf(listed, record);
        std::size_t notOver = 0;
        for (std::size_t k = 0; k < n; ++k)
            notOver += list.jobs[k].record == record && !over[k] ? 1 : 0;
        bool keep;
        if (!over[i])
            keep = rank < jobs;
        else if (rank < (jobs > notOver ? jobs - notOver : 0))
            keep = true;
        else
            keep = nowSeconds <= SecondsOf(list.jobs[i].over) + kOverEntryKeptDays * kSecondsPerDay;
        if (keep)
            kept.push_back(list.jobs[i]);
    }
    Check(r.kept.jobs == kept && r.kept.foreign == list.foreign);
    Check(r.changed == (!r.remove.empty() || r.kept.jobs != list.jobs));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes the input lacks are zero, so that every input reaches the reader.
    std::uint8_t head[6] = {};
    const std::size_t headSize = std::min(size, sizeof head);
    std::copy(data, data + headSize, head);
    // Bytes 0 and 1: minutes from an entry's moment to the clock; byte 2: bit 0 its second, the rest
    // days on; byte 3: bits 0 to 2 which entry, bit 3 a key without a record first, bit 4 the list
    // backwards, bit 5 the guide's day; bytes 4 and 5: two bits per entry, listed as it is, altered,
    // absent or twice. Then the file.
    const std::string_view text(reinterpret_cast<const char*>(data + headSize), size - headSize);

    const std::optional<OnceJobList> read = ReadOnceJobs(text);
    Check(read.has_value() == (text.size() <= kOnceJobsReadLimit &&
                               (text.empty() || text.substr(0, text.find('\n')) == "zrvxipg once-jobs 1" ||
                                text.substr(0, text.find('\n')) == "zrvxipg once-jobs 1\r")));
    if (!read)
        return 0;
    for (const std::string& line : read->foreign)
        Check(!line.empty() && line.find('\n') == std::string::npos);
    const std::string written = OnceJobsText(*read);
    // LF line ends written as CR LF can take a list near the limit past it.
    if (written.size() <= kOnceJobsReadLimit) {
        const std::optional<OnceJobList> again = ReadOnceJobs(written);
        Check(again && SameList(*again, *read));
    }

    OnceJobList looked;
    looked.foreign = read->foreign;
    looked.jobs.assign(read->jobs.begin(), read->jobs.begin() + std::min(read->jobs.size(), kLookedAt));
    const std::size_t n = looked.jobs.size();
    const std::int16_t minutes = static_cast<std::int16_t>(head[0] | head[1] << 8);
    const OnceMoment base = n > 0 ? looked.jobs[(head[3] & 7) % n].over : OnceMoment{2027, 1, 15, 21, 15};
    const LocalTime now =
        ClockAt(SecondsOf(base) + (std::int64_t{minutes} + (head[2] >> 1) * 1440) * 60 + (head[2] & 1));

    std::vector<std::optional<JobBytes>> listed;
    listed.reserve(2 * n + 1);
    if (head[3] & 8)
        listed.emplace_back();
    const unsigned choices = head[4] | head[5] << 8;
    for (std::size_t i = 0; i < n; ++i) {
        const JobBytes& record = looked.jobs[i].record;
        switch ((choices >> (2 * (i % 8))) & 3) {
            case 0:
                listed.emplace_back(record);
                break;
            case 1: {
                JobBytes altered = record;
                altered[(i * 977 + head[3]) % kJobRecordSize] ^= 1;
                listed.emplace_back(altered);
                break;
            }
            case 2:
                break;
            default:
                listed.emplace_back(record);
                listed.emplace_back(record);
                break;
        }
    }
    // Copied rather than swapped in place: a swap of records goes byte by byte.
    if (head[3] & 16)
        listed = std::vector<std::optional<JobBytes>>(listed.rbegin(), listed.rend());
    CheckRemoval(listed, looked, now);

    // The moment a few records are over by: never over at now, never earlier for a guide's day, and
    // written as an entry that reads back.
    for (std::size_t i = 0; i < n && i < 4; ++i) {
        const ScheduleJob job = FromBytes(looked.jobs[i].record);
        const OnceMoment& day = looked.jobs[(i + 1) % n].over;
        const std::optional<BroadcastDay> guide =
            (head[3] & 32) ? std::optional<BroadcastDay>(BroadcastDay{day.year, day.month, day.day})
                           : std::nullopt;
        const std::optional<OnceMoment> first = OverMomentOf(job, now, std::nullopt);
        const std::optional<OnceMoment> over = OverMomentOf(job, now, guide);
        Check(first.has_value() == over.has_value());
        if (!over)
            continue;
        Check(IsMoment(*over) && !IsOver(*over, now) && SecondsOf(*over) >= SecondsOf(*first));
        // The text gives years of four digits; a clock far from today can lie outside them.
        if (over->year >= 0 && over->year <= 9999) {
            const OnceJobList one{{OnceJob{looked.jobs[i].record, *over}}, {}};
            const std::optional<OnceJobList> back = ReadOnceJobs(OnceJobsText(one));
            Check(back && SameList(*back, one));
        }
    }
    return 0;
}
