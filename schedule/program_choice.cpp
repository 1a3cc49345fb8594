#include "schedule/program_choice.h"

#include <optional>

#include "schedule/guide_date_line.h"
#include "schedule/repeat_choice.h"

EntrySelections ProgramChoice::Chosen() const {
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < file.programs.size())
        return file.programs[static_cast<std::size_t>(chosen)];
    EntrySelections none;
    none.opened = file.opened;
    return none;
}

ScheduleSelections SelectionsOf(const EntrySelections& program) {
    ScheduleSelections s;
    s.channel = program.channel;
    s.day = program.day;
    s.startHour = program.startHour;
    s.startMinute = program.startMinute;
    s.endHour = program.endHour;
    s.endMinute = program.endMinute;
    s.mode = program.mode;
    return s;
}

namespace {

// Whether a stored DateCode records on the program's day: monthlyCode is the code of its day of the
// month, weekday its weekday when known.
bool RecordsOn(std::int32_t dateCode, std::int32_t monthlyCode, const std::optional<int>& weekday) {
    constexpr int kSunday = 0, kSaturday = 6;
    if (dateCode == 0 || dateCode == monthlyCode)
        return true;
    if (!weekday)
        return false;
    if (dateCode >= 1 && dateCode <= 7)
        return dateCode == *weekday + 1;
    if (dateCode == 8)
        return *weekday != kSunday && *weekday != kSaturday;
    if (dateCode == 9)
        return *weekday != kSunday;
    return false;
}

}  // namespace

bool IsInJobList(const EntrySelections& program, const std::vector<ScheduleJob>& stored,
                 const LocalTime& now) {
    if (program.day < 0 || program.startHour < 0 || program.startMinute < 0)
        return false;
    ScheduleJob mine = StoredJobOf(SelectionsOf(program));
    SetJobText(mine.ProgramName, program.programName);
    const std::optional<int> weekday = BroadcastWeekday(mine, program.guideDate, now);
    const bool byChannel = program.channel >= 0;
    for (const ScheduleJob& job : stored) {
        if (job.StartHour != mine.StartHour || job.StartMinute != mine.StartMinute ||
            !RecordsOn(job.DateCode, mine.DateCode, weekday))
            continue;
        if (byChannel ? job.Channel == mine.Channel : JobText(job.ProgramName) == JobText(mine.ProgramName))
            return true;
    }
    return false;
}

bool IsStored(const EntrySelections& guide, const Margins& margins, const std::vector<ScheduleJob>& stored,
              const LocalTime& now) {
    return IsInJobList(WithMargins(guide, margins), stored, now) || IsInJobList(guide, stored, now);
}

std::vector<ProgramMark> ProgramMarks(const std::vector<EntrySelections>& programs,
                                      const std::vector<ScheduleJob>& stored, const LocalTime& now,
                                      const Margins& margins) {
    std::vector<ProgramMark> marks;
    marks.reserve(programs.size());
    for (const EntrySelections& program : programs) {
        if (IsStored(program, margins, stored, now))
            marks.push_back(ProgramMark::Stored);
        else if (GuideBroadcastPassed(WithMargins(program, margins), now))
            marks.push_back(ProgramMark::Passed);
        else
            marks.push_back(ProgramMark::None);
    }
    return marks;
}

int FirstUnmarked(const std::vector<ProgramMark>& marks) {
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] == ProgramMark::None)
            return static_cast<int>(i);
    }
    return 0;
}
