#include "schedule/several_programs.h"

#include <algorithm>

#include "base/ansi_text.h"
#include "schedule/apply_entry.h"
#include "schedule/default_file_name.h"
#include "schedule/guide_date_line.h"
#include "schedule/next_recording_text.h"
#include "schedule/program_choice.h"
#include "schedule/schedule_selections.h"
#include "store/job_list_keys.h"

namespace {

// What ApplyEntry gives a fresh schedule page: the same path as a program chosen alone.
class GivenSelections : public EntryTarget {
public:
    ScheduleSelections selections;
    std::string programName;

    void Select(EntryList list, int index) override {
        switch (list) {
            case EntryList::Mode:
                selections.mode = index;
                break;
            case EntryList::Channel:
                selections.channel = index;
                break;
            case EntryList::Day:
                selections.day = index;
                break;
            case EntryList::StartHour:
                selections.startHour = index;
                break;
            case EntryList::StartMinute:
                selections.startMinute = index;
                break;
            case EntryList::EndHour:
                selections.endHour = index;
                break;
            case EntryList::EndMinute:
                selections.endMinute = index;
                break;
        }
    }
    void ShowStation(const std::string&) override {}
    void SetProgramName(const std::string& name) override { programName = name; }
    void WriteValues() override {}

    ScheduleJob Job(const std::string& workDir) const {
        const ScheduleSelections& s = selections;
        ScheduleJob job = StoredJobOf(s);
        SetJobText(job.ProgramName, programName);
        SetJobText(job.OutputPath,
                   DefaultFileName(workDir, programName, s.channel, s.day, s.startHour, s.startMinute));
        return job;
    }
};

bool SameJob(const ScheduleJob& a, const ScheduleJob& b) {
    return a.DateCode == b.DateCode && a.StartHour == b.StartHour && a.StartMinute == b.StartMinute &&
           a.Channel == b.Channel;
}

// The names of the chosen programs of that fate, in file order.
std::vector<std::string> NamesOf(const SeveralProgramsPlan& plan, ProgramFate fate,
                                 const std::vector<EntrySelections>& programs) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < plan.chosen.size(); ++i) {
        if (plan.fates[i] == fate)
            names.push_back(programs[plan.chosen[i]].programName);
    }
    return names;
}

std::string LeftOutPart(const SeveralProgramsPlan& plan, const Translator& t) {
    static const struct {
        ProgramFate fate;
        const char* text;
    } kLeftOut[] = {
        {ProgramFate::StoredAlready, "%1 stored already"},
        {ProgramFate::Passed, "%1 already broadcast"},
        {ProgramFate::NotNext, "%1 not on the guide's date"},
        {ProgramFate::SameJob, "%1 the same job twice"},
    };
    std::string counts;
    for (const auto& kind : kLeftOut) {
        const std::size_t n = plan.Count(kind.fate);
        if (n == 0)
            continue;
        if (!counts.empty())
            counts += t.Translate(", ");
        counts += FillInserts(t.Translate(kind.text), {std::to_string(n)});
    }
    return counts.empty() ? std::string() : FillInserts(t.Translate("Left out: %1."), {counts});
}

// Why the chosen programs do not fit: how many more the list takes.
std::string RoomSentence(std::size_t room, const Translator& t) {
    if (room == 0)
        return t.Translate("The schedule is full: no more programs can be stored.");
    if (room == 1)
        return t.Translate("The schedule has room for one more job: choose fewer programs.");
    return FillInserts(t.Translate("The schedule has room for %1 more jobs: choose fewer programs."),
                       {std::to_string(room)});
}

// Sentences one after another: a blank between them in English, none in Japanese.
void AddSentence(std::string& line, const std::string& sentence, const Translator& t) {
    if (sentence.empty())
        return;
    line = line.empty() ? sentence : FillInserts(t.Translate("%1 %2"), {line, sentence});
}

}  // namespace

std::size_t SeveralProgramsPlan::Count(ProgramFate fate) const {
    return static_cast<std::size_t>(std::count(fates.begin(), fates.end(), fate));
}

std::string ProfileForAllLine(std::size_t programs, const Translator& t) {
    if (programs == 1)
        return t.Translate("This profile is used for the one program to store, recorded once.");
    return FillInserts(t.Translate("This profile is used for all %1 programs, each recorded once."),
                       {std::to_string(programs)});
}

std::string QuotedNames(const std::vector<std::string>& names, const Translator& t) {
    // A line of the page has room for two names of a few words each.
    constexpr std::size_t kShown = 2;
    constexpr std::size_t kNameBytes = 24;
    const AnsiCodePage& cp = SystemCodePage();
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) {
        if (i > 0)
            text += t.Translate(", ");
        std::string name(cp.Cut(names[i], kNameBytes));
        if (name.size() < names[i].size())
            name += "...";
        text += FillInserts(t.Translate("\"%1\""), {name});
    }
    if (names.size() > kShown)
        text += " " + FillInserts(t.Translate("and %1 more"), {std::to_string(names.size() - kShown)});
    return text;
}

ScheduleJob JobAsGuideGives(const EntrySelections& program, const std::string& workDir,
                            const Margins& margins) {
    GivenSelections given;
    ApplyEntry(WithMargins(program, margins), given);
    return given.Job(workDir);
}

SeveralProgramsPlan PlanSeveralPrograms(const std::vector<EntrySelections>& programs,
                                        const std::vector<std::size_t>& chosen,
                                        const std::vector<ScheduleJob>& stored, const LocalTime& now,
                                        const Margins& margins) {
    SeveralProgramsPlan plan;
    for (const std::size_t i : chosen) {
        if (i < programs.size())
            plan.chosen.push_back(i);
    }
    std::sort(plan.chosen.begin(), plan.chosen.end());
    plan.chosen.erase(std::unique(plan.chosen.begin(), plan.chosen.end()), plan.chosen.end());

    std::vector<ScheduleJob> jobsToStore;
    for (const std::size_t i : plan.chosen) {
        const EntrySelections program = WithMargins(programs[i], margins);
        GivenSelections given;
        ApplyEntry(program, given);
        const ScheduleSelections& s = given.selections;
        const ScheduleJob job = given.Job({});
        ProgramFate fate = ProgramFate::Store;
        if (s.day < 0 || s.startHour < 0 || s.startMinute < 0) {
            fate = ProgramFate::NoDayOrStart;
        } else if (IsStored(programs[i], margins, stored, now)) {
            fate = ProgramFate::StoredAlready;
        } else {
            switch (FitOfGuideDate(program, job, now)) {
                case GuideDateFit::Passed:
                    fate = ProgramFate::Passed;
                    break;
                case GuideDateFit::MonthAhead:
                case GuideDateFit::OtherTime:
                    fate = ProgramFate::NotNext;
                    break;
                case GuideDateFit::Unknown:
                case GuideDateFit::FirstRecording:
                    break;
            }
        }
        if (fate == ProgramFate::Store && s.channel < 0)
            fate = ProgramFate::NoChannel;
        if (fate == ProgramFate::Store &&
            std::any_of(jobsToStore.begin(), jobsToStore.end(),
                        [&job](const ScheduleJob& j) { return SameJob(j, job); }))
            fate = ProgramFate::SameJob;
        if (fate == ProgramFate::Store) {
            jobsToStore.push_back(job);
            plan.toStore.push_back(i);
        }
        plan.fates.push_back(fate);
    }
    const std::size_t listed = std::min<std::size_t>(stored.size(), kMaxScheduleJobs);
    plan.room = static_cast<std::size_t>(kMaxScheduleJobs) - listed;
    return plan;
}

std::string SeveralProgramsLine(const SeveralProgramsPlan& plan, const std::vector<EntrySelections>& programs,
                                const Translator& t) {
    std::string line;
    if (plan.Count(ProgramFate::NoDayOrStart) > 0)
        AddSentence(line,
                    FillInserts(t.Translate("No day or start time: %1."),
                                {QuotedNames(NamesOf(plan, ProgramFate::NoDayOrStart, programs), t)}),
                    t);
    if (plan.Count(ProgramFate::NoChannel) > 0)
        AddSentence(line,
                    FillInserts(t.Translate("No channel for %1: choose it alone to pick its channel."),
                                {QuotedNames(NamesOf(plan, ProgramFate::NoChannel, programs), t)}),
                    t);
    // What is left out matters once the rest can be stored.
    if (plan.Refused())
        return line;
    if (plan.toStore.empty())
        AddSentence(line, t.Translate("Nothing to store: every chosen program is left out."), t);
    else if (!plan.FitsTheList())
        AddSentence(line, RoomSentence(plan.room, t), t);
    else if (plan.toStore.size() == 1)
        AddSentence(line, t.Translate("One program will be stored."), t);
    else
        AddSentence(
            line,
            FillInserts(t.Translate("%1 programs will be stored."), {std::to_string(plan.toStore.size())}),
            t);
    AddSentence(line, LeftOutPart(plan, t), t);
    AddSentence(line, OverOnceJobsLine(plan.overOnce, t), t);
    return line;
}
