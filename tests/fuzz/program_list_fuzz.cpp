// Guide list exports of any bytes, read with fixed channel maps, then the rules for choosing several
// of their programs at once: the parts must be read as files of their own would be; each chosen
// program gets one fate that its own fields justify; what is stored makes no job twice and fits the
// list; the page's marks, its first unmarked program and its line agree with the plan; a program's
// job holds terminated texts and the selections that the program gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/ansi_text.h"
#include "base/local_time.h"
#include "base/translator.h"
#include "guide/guide_entry.h"
#include "guide/multi_program_file.h"
#include "schedule/guide_date_line.h"
#include "schedule/margins.h"
#include "schedule/program_choice.h"
#include "schedule/schedule_selections.h"
#include "schedule/several_programs.h"
#include "store/job_list_keys.h"
#include "store/schedule_fields.h"
#include "support/code_pages.h"
#include "support/local_time_at.h"
#include "support/timed_job.h"

namespace {

// Not inlined, so that a finding's stack names the line of the check.
[[gnu::noinline]] void Check(bool ok) {
    if (!ok)
        std::abort();
}

// The stations of the sample list, some known to conv.txt, some to the own map only.
constexpr std::string_view kRecorderMap =
    "ARD 001\r\nChannel Nine 009\r\nCity TV 011\r\nDFS00408 031\r\n"
    "Film Classics 041\r\nBSDT101 101\r\n";
constexpr std::string_view kOwnMap = "Sports One 023\r\nSPTV606 006\r\nChannel Nine 012\r\n";
const std::string kWorkDir = "C:\\Rec";

class PlainTranslator : public Translator {
public:
    std::string Translate(const std::string& key) const override { return key; }
};

// The program page's line has room for a few short names, whatever the names' lengths.
constexpr std::size_t kLineBytes = 512;

// No text ends in half a character.
bool Whole(const std::string& text) {
    return SystemCodePage().Cut(text, text.size()).size() == text.size();
}

bool InList(int index, int count) {
    return index >= -1 && index < count;
}

bool SameSelections(const EntrySelections& a, const EntrySelections& b) {
    return std::tie(a.opened, a.linesRead, a.hasStation, a.hasDay, a.hasStartTime, a.hasEndTime,
                    a.hasProgramName, a.station, a.channelMapRead, a.programName, a.mode, a.channel, a.day,
                    a.startHour, a.startMinute, a.endHour, a.endMinute) ==
               std::tie(b.opened, b.linesRead, b.hasStation, b.hasDay, b.hasStartTime, b.hasEndTime,
                        b.hasProgramName, b.station, b.channelMapRead, b.programName, b.mode, b.channel,
                        b.day, b.startHour, b.startMinute, b.endHour, b.endMinute) &&
           a.stationChannel.source == b.stationChannel.source &&
           a.stationChannel.station == b.stationChannel.station &&
           a.stationChannel.channel == b.stationChannel.channel &&
           a.stationChannel.recorderMapRead == b.stationChannel.recorderMapRead &&
           a.guideDate.has_value() == b.guideDate.has_value() &&
           (!a.guideDate || std::tie(a.guideDate->year, a.guideDate->month, a.guideDate->day) ==
                                std::tie(b.guideDate->year, b.guideDate->month, b.guideDate->day));
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Terminated(const char (&field)[kJobTextSize]) {
    return std::memchr(field, '\0', kJobTextSize) != nullptr;
}

using JobKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

JobKey KeyOf(const ScheduleJob& job) {
    return {job.DateCode, job.StartHour, job.StartMinute, job.Channel};
}

// The job's key as the list would store the program, without building the 4 KiB record;
// CheckedJob compares it with the record that JobAsGuideGives makes.
JobKey KeyOf(const EntrySelections& p) {
    namespace f = schedule_fields;
    return {f::StoredDateCode(static_cast<std::int32_t>(f::DayOfIndex(p.day))), p.startHour, p.startMinute,
            static_cast<std::int32_t>(f::ChannelOfIndex(p.channel))};
}

bool HasDayAndStart(const EntrySelections& p) {
    return p.day >= 0 && p.startHour >= 0 && p.startMinute >= 0;
}

// Whether a stored job is the program's: its day and start, and its channel or, when the maps give
// none, its name. Never for a program without a day or a start.
bool InJobList(const EntrySelections& p, const std::vector<ScheduleJob>& stored) {
    if (!HasDayAndStart(p))
        return false;
    const JobKey key = KeyOf(p);
    for (const ScheduleJob& job : stored) {
        const JobKey other = KeyOf(job);
        if (std::get<0>(other) != std::get<0>(key) || std::get<1>(other) != std::get<1>(key) ||
            std::get<2>(other) != std::get<2>(key))
            continue;
        if (p.channel >= 0 ? std::get<3>(other) == std::get<3>(key)
                           : JobText(job.ProgramName) == p.programName)
            return true;
    }
    return false;
}

// The job of a program chosen alone: terminated texts, the selections that the program gives, its
// name, and a name in the work folder that keeps its ".mpg" unless it was cut to the field's size.
ScheduleJob CheckedJob(const EntrySelections& p) {
    const ScheduleJob job = JobAsGuideGives(p, kWorkDir);
    Check(Terminated(job.ProgramName) && Terminated(job.OutputPath) && Terminated(job.ProfileName) &&
          Terminated(job.ProfileClass));
    const ScheduleJob given = StoredJobOf(SelectionsOf(p));
    Check(std::tie(job.Channel, job.StartHour, job.StartMinute, job.EndHour, job.EndMinute, job.DateCode,
                   job.EnableMode) == std::tie(given.Channel, given.StartHour, given.StartMinute,
                                               given.EndHour, given.EndMinute, given.DateCode,
                                               given.EnableMode));
    Check(KeyOf(job) == KeyOf(p));
    const std::string name = JobText(job.ProgramName);
    Check(p.programName.compare(0, name.size(), name) == 0 &&
          (name.size() == p.programName.size() || name.size() >= 1022));
    const std::string path = JobText(job.OutputPath);
    Check(path.compare(0, kWorkDir.size() + 1, kWorkDir + "\\") == 0);
    Check(EndsWith(path, ".mpg") || path.size() >= 1022);
    return job;
}

// The plan of `chosen` (any order, duplicates, indices past the end) against its own rules.
void CheckPlan(const std::vector<EntrySelections>& programs, const std::vector<std::size_t>& chosen,
               const std::vector<ScheduleJob>& stored, const LocalTime& now,
               const std::vector<ProgramMark>& marks) {
    const SeveralProgramsPlan plan = PlanSeveralPrograms(programs, chosen, stored, now);
    // Chosen: the programs asked for, each once, in file order.
    std::vector<bool> asked(programs.size());
    for (const std::size_t i : chosen) {
        if (i < programs.size())
            asked[i] = true;
    }
    Check(static_cast<std::size_t>(std::count(asked.begin(), asked.end(), true)) == plan.chosen.size());
    for (std::size_t k = 0; k < plan.chosen.size(); ++k)
        Check(plan.chosen[k] < programs.size() && asked[plan.chosen[k]] &&
              (k == 0 || plan.chosen[k - 1] < plan.chosen[k]));
    Check(plan.fates.size() == plan.chosen.size());
    Check(plan.room == static_cast<std::size_t>(kMaxScheduleJobs) -
                           std::min(stored.size(), static_cast<std::size_t>(kMaxScheduleJobs)));

    // Each program stored makes a job of its own; one left out as the same job follows one stored.
    std::vector<std::size_t> storing;
    std::vector<std::pair<JobKey, std::size_t>> stores;  // job and program, of the programs stored
    for (std::size_t k = 0; k < plan.chosen.size(); ++k) {
        if (plan.fates[k] == ProgramFate::Store) {
            storing.push_back(plan.chosen[k]);
            stores.emplace_back(KeyOf(programs[plan.chosen[k]]), plan.chosen[k]);
        }
    }
    std::sort(stores.begin(), stores.end());
    Check(std::adjacent_find(stores.begin(), stores.end(), [](const auto& a, const auto& b) {
              return a.first == b.first;
          }) == stores.end());
    for (std::size_t k = 0; k < plan.chosen.size(); ++k) {
        const std::size_t i = plan.chosen[k];
        const EntrySelections& p = programs[i];
        const ProgramFate fate = plan.fates[k];
        // Day or start missing refuses first; the job list (as the page's mark says) comes next.
        Check((fate == ProgramFate::NoDayOrStart) == !HasDayAndStart(p));
        Check((fate == ProgramFate::StoredAlready) == (marks[i] == ProgramMark::Stored));
        if (fate == ProgramFate::Passed)
            Check(marks[i] == ProgramMark::Passed && p.guideDate);
        if (fate == ProgramFate::NotNext)
            Check(p.guideDate.has_value());
        if (fate == ProgramFate::NoChannel)
            Check(p.channel < 0);
        if (fate == ProgramFate::SameJob) {
            const auto same =
                std::lower_bound(stores.begin(), stores.end(), std::pair{KeyOf(p), std::size_t(0)});
            Check(same != stores.end() && same->first == KeyOf(p) && same->second < i && p.channel >= 0);
        }
        if (fate == ProgramFate::Store)
            Check(p.channel >= 0 && HasDayAndStart(p) && marks[i] != ProgramMark::Stored);
    }
    Check(plan.toStore == storing);
    if (!storing.empty())
        CheckedJob(programs[storing.front()]);
    const bool refused = plan.Count(ProgramFate::NoDayOrStart) + plan.Count(ProgramFate::NoChannel) > 0;
    Check(plan.Refused() == refused);
    if (plan.CanStore())
        Check(!refused && !plan.toStore.empty() && plan.toStore.size() <= plan.room);

    // The line: why Next is refused, naming programs; else what will be stored and what is left out,
    // by count. Names can hold any text, so a line with names is compared only before them.
    const std::string line = SeveralProgramsLine(plan, programs, PlainTranslator());
    Check(Whole(line) && line.size() <= kLineBytes);
    if (plan.Count(ProgramFate::NoDayOrStart) > 0) {
        Check(StartsWith(line, "No day or start time: \""));
    } else if (plan.Count(ProgramFate::NoChannel) > 0) {
        Check(StartsWith(line, "No channel for \""));
    } else {
        std::string expected;
        if (plan.toStore.empty())
            expected = "Nothing to store: every chosen program is left out.";
        else if (!plan.FitsTheList() && plan.room == 0)
            expected = "The schedule is full: no more programs can be stored.";
        else if (!plan.FitsTheList() && plan.room == 1)
            expected = "The schedule has room for one more job: choose fewer programs.";
        else if (!plan.FitsTheList())
            expected = "The schedule has room for " + std::to_string(plan.room) +
                       " more jobs: choose fewer programs.";
        else if (plan.toStore.size() == 1)
            expected = "One program will be stored.";
        else
            expected = std::to_string(plan.toStore.size()) + " programs will be stored.";
        std::string leftOut;
        for (const auto& [fate, what] : {std::pair{ProgramFate::StoredAlready, " stored already"},
                                         std::pair{ProgramFate::Passed, " already broadcast"},
                                         std::pair{ProgramFate::NotNext, " not on the guide's date"},
                                         std::pair{ProgramFate::SameJob, " the same job twice"}}) {
            if (plan.Count(fate) > 0)
                leftOut += (leftOut.empty() ? "" : ", ") + std::to_string(plan.Count(fate)) + what;
        }
        if (!leftOut.empty())
            expected += " Left out: " + leftOut + ".";
        Check(line == expected);
    }
}

}  // namespace

// A quarantine of 16 MiB instead of 256: each run frees what it allocates within microseconds, and
// cycling through 256 MiB of fresh pages took a tenth of the time of a run.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Header bytes that the input lacks are zero, so that every input reaches the readers: only they
    // give the fuzzer coverage.
    std::uint8_t head[6] = {};
    const std::size_t headSize = std::min(size, sizeof head);
    for (std::size_t i = 0; i < headSize; ++i)
        head[i] = data[i];
    // Byte 0: bit 0 code page 932 (else 1252), bit 1 no conv.txt, bit 2 the own map, bit 3 the file
    // goes on past the text, bit 4 a nearly full job list, bits 5 to 7 which programs are stored
    // already. Bytes 1 to 4: the chosen programs, bit k for the k-th from where the choice starts.
    // Byte 5: bits 0 and 1 the
    // room left in a nearly full list, the rest which part is read again alone and where the choice
    // starts. Then the file.
    const code_pages::ScopedSystemCodePage codePage((head[0] & 1) ? code_pages::Cp932()
                                                                  : code_pages::Cp1252());
    const std::optional<std::string_view> recorderMap =
        (head[0] & 2) ? std::nullopt : std::optional<std::string_view>(kRecorderMap);
    const std::optional<std::string_view> ownMap =
        (head[0] & 4) ? std::optional<std::string_view>(kOwnMap) : std::nullopt;
    const std::uint32_t mask = head[1] | (head[2] << 8) | (head[3] << 16) | (std::uint32_t(head[4]) << 24);
    std::string_view text(reinterpret_cast<const char*>(data + headSize), size - headSize);
    // As the wizard reads a file: its first 1 MiB, and whether it went on.
    const bool cutShort = (head[0] & 8) || text.size() > kMultiProgramReadLimit;
    text = text.substr(0, kMultiProgramReadLimit);

    const GuideFile file = ReadGuideFile(text, recorderMap, ownMap, cutShort);
    Check(file.opened && file.isList == IsMultiProgramFile(text));
    // A single entry is the entry target's.
    if (!file.isList) {
        Check(file.programs.size() == 1 && file.leftOut == 0 && file.title.empty());
        return 0;
    }
    Check(file.programs.size() <= kMaxListedPrograms);
    const MultiProgramParts parts = SplitMultiProgramFile(text, cutShort);
    Check(parts.parts.size() == file.programs.size() && parts.leftOut == file.leftOut &&
          parts.title == file.title);
    Check(file.leftOut == 0 || file.programs.size() == kMaxListedPrograms || cutShort);
    // The parts lie inside the text in file order, a boundary line at least between them, each from a
    // line that is not empty.
    const char* partsEnd = text.data();
    for (const std::string_view part : parts.parts) {
        Check(!part.empty() && part.data() > partsEnd &&
              part.data() + part.size() <= text.data() + text.size());
        Check(part[0] != '\n' && part.substr(0, 2) != "\r\n");
        partsEnd = part.data() + part.size();
    }
    const std::vector<EntrySelections>& programs = file.programs;
    const std::size_t n = programs.size();
    // A part is read exactly as a file of its own would be, never as a list (one, chosen by the input).
    if (n > 0) {
        const std::size_t i = std::size_t(head[5] >> 2) % n;
        Check(SameSelections(ReadSingleEntry(parts.parts[i], recorderMap, ownMap), programs[i]));
        CheckedJob(programs[i]);
    }
    namespace f = schedule_fields;
    for (const EntrySelections& p : programs)
        Check(p.opened && p.mode == 0 && InList(p.channel, f::kChannelCount) && InList(p.day, f::kDayCount) &&
              InList(p.startHour, f::kHourCount) && InList(p.startMinute, f::kMinuteCount));

    // The job list: two fixed jobs (one found by its channel, one by its name), the jobs of some of
    // the file's own programs, and when asked, fillers that no program matches up to a nearly full list.
    static std::vector<ScheduleJob> stored;
    stored.clear();
    stored.push_back(TimedJob(15 + 9, 20, 30, 21, 15, "The Evening News", 10));
    stored.push_back(TimedJob(16 + 9, 0, 50, 1, 50, "Night Football", 3));
    const std::size_t storedEvery = 8, storedFrom = head[0] >> 5;
    // Monthly jobs only, which the model below knows: a program without a day makes code 9, a job of
    // Monday to Saturday, whose rule the native tests hold.
    for (std::size_t i = storedFrom; i < n && stored.size() < 6; i += storedEvery) {
        if (programs[i].day >= 0)
            stored.push_back(CheckedJob(programs[i]));
    }
    if (head[0] & 16) {
        static const ScheduleJob filler = TimedJob(0, -5, -5, -5, -5, "Filler", 2);
        const std::size_t room = head[5] & 3;
        while (stored.size() + room < static_cast<std::size_t>(kMaxScheduleJobs))
            stored.push_back(filler);
    }

    // A Friday evening in the middle of the sample's guide dates.
    const LocalTime now = At(2027, 1, 15, Fri, 21, 0, 0);
    const std::vector<ProgramMark> marks = ProgramMarks(programs, stored, now);
    Check(marks.size() == n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool inList = InJobList(programs[i], stored);
        Check((marks[i] == ProgramMark::Stored) == inList);
        Check((marks[i] == ProgramMark::Passed) == (!inList && GuideBroadcastPassed(programs[i], now)));
    }
    // The first unmarked program, and none unmarked before it; the first one when all are marked.
    const int first = FirstUnmarked(marks);
    const auto unmarked = std::find(marks.begin(), marks.end(), ProgramMark::None);
    Check(first == (unmarked == marks.end() ? 0 : static_cast<int>(unmarked - marks.begin())));
    Check(n == 0 ? first == 0 : first >= 0 && static_cast<std::size_t>(first) < n);

    std::vector<std::size_t> all(n);
    for (std::size_t i = 0; i < n; ++i)
        all[i] = i;
    CheckPlan(programs, all, stored, now, marks);
    // The input's choice among 32 programs from one it names: backwards, one index twice, and
    // indices past the list's end.
    std::vector<std::size_t> chosen;
    const std::size_t from = std::size_t(head[5] >> 2) * 4 % (n + 2);
    for (std::size_t k = 32; k-- > 0;) {
        if (mask & (std::uint32_t(1) << k))
            chosen.push_back(from + k);
    }
    if (!chosen.empty())
        chosen.push_back(chosen.back());
    CheckPlan(programs, chosen, stored, now, marks);

    // The margins (0 to 60 each, from the choice's bytes): a program with them is the program with its
    // times moved, the start back with its day across midnight, the end on past midnight; its job is
    // the moved program's, byte for byte, and so is its plan on an empty list.
    const Margins margins{static_cast<int>(head[1] % 61), static_cast<int>(head[2] % 61)};
    std::vector<EntrySelections> moved;
    constexpr int kDay = f::kHourCount * f::kMinuteCount;
    for (const EntrySelections& p : programs) {
        moved.push_back(WithMargins(p, margins));
        const EntrySelections& m = moved.back();
        Check(m.channel == p.channel && m.programName == p.programName && m.mode == p.mode);
        if (p.startHour >= 0 && p.startMinute >= 0) {
            const int start = p.startHour * f::kMinuteCount + p.startMinute - margins.before;
            const int movedStart = m.startHour * f::kMinuteCount + m.startMinute;
            const bool back = m.day != p.day || !(m.guideDate == p.guideDate);
            Check(back ? start < 0 && movedStart == start + kDay : movedStart == std::max(start, 0));
            Check(!back || (p.guideDate ? m.guideDate == DayBefore(*p.guideDate) : m.day == p.day - 1));
        } else {
            Check(m.day == p.day && m.guideDate == p.guideDate && m.startHour == p.startHour);
        }
        if (p.endHour >= 0 && p.endMinute >= 0)
            Check(m.endHour * f::kMinuteCount + m.endMinute ==
                  (p.endHour * f::kMinuteCount + p.endMinute + margins.after) % kDay);
    }
    if (n > 0) {
        const std::size_t i = std::size_t(head[5] >> 2) % n;
        Check(ToBytes(JobAsGuideGives(programs[i], kWorkDir, margins)) == ToBytes(CheckedJob(moved[i])));
    }
    Check(PlanSeveralPrograms(programs, all, {}, now, margins).fates == PlanSeveralPrograms(moved, all, {}, now).fates);

    // Names quoted: the first few, and how many more.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n && i < 5; ++i)
        names.push_back(programs[i].programName);
    const std::string quoted = QuotedNames(names, PlainTranslator());
    Check(quoted.empty() == names.empty() && Whole(quoted) && quoted.size() <= kLineBytes);
    if (!names.empty() && !EndsWith(quoted, "\"")) {
        bool more = false;
        for (std::size_t shown = 1; shown < names.size(); ++shown)
            more = more || EndsWith(quoted, "\" and " + std::to_string(names.size() - shown) + " more");
        Check(more);
    }
    Check(quoted.empty() || StartsWith(quoted, "\""));
    return 0;
}
