#include "schedule/program_choice.h"

#include "schedule/guide_date_line.h"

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

bool IsInJobList(const EntrySelections& program, const std::vector<ScheduleJob>& stored) {
    if (program.day < 0 || program.startHour < 0 || program.startMinute < 0)
        return false;
    ScheduleJob mine = StoredJobOf(SelectionsOf(program));
    SetJobText(mine.ProgramName, program.programName);
    const bool byChannel = program.channel >= 0;
    for (const ScheduleJob& job : stored) {
        if (job.DateCode != mine.DateCode || job.StartHour != mine.StartHour ||
            job.StartMinute != mine.StartMinute)
            continue;
        if (byChannel ? job.Channel == mine.Channel : JobText(job.ProgramName) == JobText(mine.ProgramName))
            return true;
    }
    return false;
}

std::vector<ProgramMark> ProgramMarks(const std::vector<EntrySelections>& programs,
                                      const std::vector<ScheduleJob>& stored, const LocalTime& now) {
    std::vector<ProgramMark> marks;
    marks.reserve(programs.size());
    for (const EntrySelections& program : programs) {
        if (IsInJobList(program, stored))
            marks.push_back(ProgramMark::Stored);
        else if (GuideBroadcastPassed(program, now))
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
