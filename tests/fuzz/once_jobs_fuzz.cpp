// Lists of jobs stored once, of any bytes: what is read is written and read back the same, an entry
// as the very line it was read from; a look at a job list made of the entries' own records (some
// altered, some absent, some twice) at a clock near their moments keeps the removal rule, checked
// against a model of it that counts equal records; and the moment a record is over by is never over
// already.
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

// Record equality as classes, each record compared once: the index of the first entry with an equal
// record, for each entry and each listed record (n for none, also for a key without a record).
struct Classes {
    std::vector<std::size_t> ofEntry;
    std::vector<std::size_t> ofListed;
};

Classes ClassesOf(const std::vector<std::optional<JobBytes>>& listed, const OnceJobList& list) {
    const std::size_t n = list.jobs.size();
    Classes c{std::vector<std::size_t>(n), std::vector<std::size_t>(listed.size(), n)};
    for (std::size_t i = 0; i < n; ++i) {
        c.ofEntry[i] = i;
        for (std::size_t k = 0; k < i; ++k) {
            if (c.ofEntry[k] == k && list.jobs[k].record == list.jobs[i].record) {
                c.ofEntry[i] = k;
                break;
            }
        }
    }
    for (std::size_t j = 0; j < listed.size(); ++j) {
        for (std::size_t k = 0; listed[j] && k < n; ++k) {
            if (c.ofEntry[k] == k && list.jobs[k].record == *listed[j]) {
                c.ofListed[j] = k;
                break;
            }
        }
    }
    return c;
}

// The rule as counts: of the records equal to an entry's, the entries not over name theirs first,
// then the over entries in list order take what is left.
void CheckRemoval(const std::vector<std::optional<JobBytes>>& listed, const OnceJobList& list,
                  const LocalTime& now) {
    const OnceRemoval r = PlanOnceRemoval(listed, list, now);
    const std::int64_t nowSeconds = SecondsOf(now);
    const std::size_t n = list.jobs.size();
    const Classes c = ClassesOf(listed, list);
    std::vector<bool> over(n);
    std::vector<std::size_t> jobs(n, 0), notOver(n, 0), overCount(n, 0), removed(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        over[i] = nowSeconds > SecondsOf(list.jobs[i].over);
        Check(IsOver(list.jobs[i].over, now) == over[i]);
        ++(over[i] ? overCount : notOver)[c.ofEntry[i]];
    }
    for (const std::size_t k : c.ofListed) {
        if (k < n)
            ++jobs[k];
    }
    // Removed: listed records, ascending, each once, each the record of an entry.
    for (std::size_t j = 0; j < r.remove.size(); ++j) {
        const std::size_t k = r.remove[j];
        Check(k < listed.size() && (j == 0 || r.remove[j - 1] < k) && c.ofListed[k] < n);
        ++removed[c.ofListed[k]];
    }
    // Never a job that an entry not over names; every over entry that finds one removes it.
    std::vector<std::size_t> free(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        free[k] = jobs[k] > notOver[k] ? jobs[k] - notOver[k] : 0;
        Check(removed[k] == std::min(overCount[k], free[k]));
    }

    // Kept: entries not over with their jobs, over entries with theirs, and over entries without
    // within their days; in list order.
    std::vector<std::size_t> notOverRank(n, 0), overRank(n, 0), kept;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = c.ofEntry[i];
        bool keep;
        if (!over[i])
            keep = notOverRank[k]++ < jobs[k];
        else if (overRank[k]++ < free[k])
            keep = true;
        else
            keep = nowSeconds <= SecondsOf(list.jobs[i].over) + kOverEntryKeptDays * kSecondsPerDay;
        if (keep)
            kept.push_back(i);
    }
    Check(r.kept.jobs.size() == kept.size() && r.kept.foreign == list.foreign);
    for (std::size_t j = 0; j < kept.size(); ++j)
        Check(r.kept.jobs[j] == list.jobs[kept[j]]);
    Check(r.changed == (!r.remove.empty() || kept.size() != n));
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

    std::optional<OnceJobList> read = ReadOnceJobs(text);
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

    // The first lines, each read alone: an entry is written back as the very line it was read from.
    std::size_t end = text.find('\n');
    for (std::size_t lines = 0; end != std::string_view::npos && lines < 4;) {
        const std::size_t from = end + 1;
        end = text.find('\n', from);
        std::string_view line = text.substr(from, end == std::string_view::npos ? end : end - from);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        ++lines;
        const std::string alone = "zrvxipg once-jobs 1\r\n" + std::string(line) + "\r\n";
        const std::optional<OnceJobList> one = ReadOnceJobs(alone);
        Check(one && one->jobs.size() + one->foreign.size() == 1);
        if (one->jobs.empty())
            Check(one->foreign[0] == line);
        else
            Check(OnceJobsText(*one) == alone);
    }

    // The look takes the first entries of the list read, in place.
    OnceJobList& looked = *read;
    looked.jobs.resize(std::min(looked.jobs.size(), kLookedAt));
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
    OnceJobList moments;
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
        if (over->year >= 0 && over->year <= 9999)
            moments.jobs.push_back(OnceJob{looked.jobs[i].record, *over});
    }
    const std::optional<OnceJobList> back = ReadOnceJobs(OnceJobsText(moments));
    Check(back && SameList(*back, moments));
    return 0;
}
