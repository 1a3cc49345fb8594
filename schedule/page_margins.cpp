#include "schedule/page_margins.h"

namespace {

bool HasStart(const EntrySelections& p) {
    return p.hasStartTime && p.startHour >= 0 && p.startMinute >= 0;
}

bool HasEnd(const EntrySelections& p) {
    return p.hasEndTime && p.endHour >= 0 && p.endMinute >= 0;
}

void SetStart(ScheduleSelections& s, const EntrySelections& p) {
    s.startHour = p.startHour;
    s.startMinute = p.startMinute;
}

void SetEnd(ScheduleSelections& s, const EntrySelections& p) {
    s.endHour = p.endHour;
    s.endMinute = p.endMinute;
}

std::string ClockText(int hour, int minute, const CalendarNames& names) {
    CalendarTime t;
    t.hour = hour;
    t.minute = minute;
    return names.Time(t);
}

}  // namespace

TakenProgram TakeProgram(const EntrySelections& guide, const Margins& margins) {
    return TakenProgram{guide, WithMargins(guide, margins), margins};
}

bool StartIsTaken(const TakenProgram& taken, const ScheduleSelections& shown) {
    return HasStart(taken.applied) && shown.startHour == taken.applied.startHour &&
           shown.startMinute == taken.applied.startMinute;
}

bool EndIsTaken(const TakenProgram& taken, const ScheduleSelections& shown) {
    return HasEnd(taken.applied) && shown.endHour == taken.applied.endHour &&
           shown.endMinute == taken.applied.endMinute;
}

bool DayIsTaken(const TakenProgram& taken, const ScheduleSelections& shown) {
    return taken.applied.hasDay && taken.applied.day >= 0 && shown.day == taken.applied.day;
}

Margins MarginsInTimes(const TakenProgram& taken, const ScheduleSelections& shown) {
    return Margins{StartIsTaken(taken, shown) ? taken.margins.before : 0,
                   EndIsTaken(taken, shown) ? taken.margins.after : 0};
}

ScheduleSelections Remargin(TakenProgram& taken, const ScheduleSelections& shown, const Margins& margins) {
    const EntrySelections moved = WithMargins(taken.guide, margins);
    ScheduleSelections s = shown;
    if (StartIsTaken(taken, shown)) {
        if (DayIsTaken(taken, shown))
            s.day = moved.day;
        SetStart(s, moved);
        taken.applied.day = moved.day;
        taken.applied.startHour = moved.startHour;
        taken.applied.startMinute = moved.startMinute;
        taken.applied.guideDate = moved.guideDate;
    }
    if (EndIsTaken(taken, shown)) {
        SetEnd(s, moved);
        taken.applied.endHour = moved.endHour;
        taken.applied.endMinute = moved.endMinute;
    }
    taken.margins = margins;
    return s;
}

ScheduleSelections GuideTimesOf(const TakenProgram& taken, const ScheduleSelections& shown) {
    ScheduleSelections s = shown;
    if (StartIsTaken(taken, shown)) {
        if (DayIsTaken(taken, shown))
            s.day = taken.guide.day;
        SetStart(s, taken.guide);
    }
    if (EndIsTaken(taken, shown))
        SetEnd(s, taken.guide);
    return s;
}

std::string MarginsLine(const TakenProgram& taken, const ScheduleSelections& shown, const Translator& t,
                        const CalendarNames& names) {
    const Margins held = MarginsInTimes(taken, shown);
    if (held.before == 0 && held.after == 0)
        return std::string();
    const std::string before = std::to_string(held.before);
    const std::string after = std::to_string(held.after);
    if (!HasStart(taken.guide) || !HasEnd(taken.guide))
        return FillInserts(t.Translate("Times include your margins: %1 min before, %2 min after."),
                           {before, after});
    return FillInserts(
        t.Translate("Times include your margins: %1 min before, %2 min after (the guide: %3 to %4)."),
        {before, after, ClockText(taken.guide.startHour, taken.guide.startMinute, names),
         ClockText(taken.guide.endHour, taken.guide.endMinute, names)});
}
