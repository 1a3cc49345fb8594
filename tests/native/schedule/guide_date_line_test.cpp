// The line about the guide's own date beside the job's first recording.
#include "schedule/guide_date_line.h"

#include <gtest/gtest.h>

#include <string>

#include "schedule/program_choice.h"
#include "support/english_names.h"
#include "support/fake_translator.h"
#include "support/local_time_at.h"

namespace {

// Wednesday 16 December 2026, 18:00.
LocalTime Now() {
    return At(2026, 12, 16, Wed, 18, 0);
}

// A program on the guide's date at 20:30, and the job it gives when the user changes nothing.
EntrySelections OnDate(int year, int month, int day) {
    EntrySelections p;
    p.day = day - 1;
    p.startHour = 20;
    p.startMinute = 30;
    p.endHour = 21;
    p.endMinute = 15;
    p.guideDate = GuideDate{year, month, day};
    return p;
}

ScheduleJob JobOf(const EntrySelections& p) {
    return StoredJobOf(SelectionsOf(p));
}

TEST(GuideDateLine, SaidWhenTheFirstRecordingIsNotTheGuidesBroadcast) {
    const FakeTranslator t;
    const EnglishNames names;
    const struct {
        const char* what;
        EntrySelections program;
        std::string line;
    } cases[] = {
        {"3 days ahead: the job records it", OnDate(2026, 12, 19), ""},
        {"today, later on", OnDate(2026, 12, 16), ""},
        {"next month, within a month", OnDate(2027, 1, 10), ""},
        {"40 days ahead", OnDate(2027, 1, 25),
         "The guide's date, Mon 25 Jan 2027 20:30, is more than a month ahead."},
        {"a year ahead", OnDate(2027, 12, 19),
         "The guide's date, Sun 19 Dec 2027 20:30, is more than a month ahead."},
        {"3 days past", OnDate(2026, 12, 13), "The guide's date, Sun 13 Dec 2026 20:30, has passed."},
        {"a year past", OnDate(2025, 12, 19), "The guide's date, Fri 19 Dec 2025 20:30, has passed."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuideDateLine(c.program, JobOf(c.program), Now(), t, names), c.line) << c.what;
}

TEST(GuideDateLine, FollowsThePagesChoicesAndWhatTheGuideGives) {
    const FakeTranslator t;
    const EnglishNames names;
    EntrySelections p = OnDate(2026, 12, 19);
    ScheduleJob job = JobOf(p);
    job.DateCode += 1;  // the user chose the 20th
    EXPECT_EQ(GuideDateLine(p, job, Now(), t, names),
              "The guide gives Sat 19 Dec 2026 20:30, not the next recording's time.");
    job = JobOf(p);
    job.StartMinute = 45;  // another start on the guide's day
    EXPECT_EQ(GuideDateLine(p, job, Now(), t, names),
              "The guide gives Sat 19 Dec 2026 20:30, not the next recording's time.");

    // Earlier today: the broadcast has passed, though the job keeps its day.
    p = OnDate(2026, 12, 16);
    p.startHour = 9;
    EXPECT_EQ(GuideDateLine(p, JobOf(p), Now(), t, names),
              "The guide's date, Wed 16 Dec 2026 09:30, has passed.");

    // No time from the guide: the date alone counts.
    p = OnDate(2027, 1, 25);
    ScheduleJob timed = JobOf(p);
    p.startHour = p.startMinute = -1;
    EXPECT_EQ(GuideDateLine(p, timed, Now(), t, names),
              "The guide's date, Mon 25 Jan 2027, is more than a month ahead.");

    // Nothing to say: no real date, or a job that would not be kept.
    p = OnDate(2027, 1, 25);
    const ScheduleJob keep = JobOf(p);
    p.guideDate.reset();
    EXPECT_EQ(GuideDateLine(p, keep, Now(), t, names), "");
    p = OnDate(2027, 1, 25);
    ScheduleJob noStart = JobOf(p);
    noStart.StartHour = -1;
    EXPECT_EQ(GuideDateLine(p, noStart, Now(), t, names), "");
}

// Early in a year the guide's date and the first recording share the year: the month and the day
// decide. Wednesday 10 March 2027, 18:00.
TEST(GuideDateLine, WithinOneYearTheMonthDecides) {
    const LocalTime march = At(2027, 3, 10, Wed, 18, 0);
    auto at = [](int year, int month, int day, int hour, int minute) {
        EntrySelections p = OnDate(year, month, day);
        p.startHour = hour;
        p.startMinute = minute;
        return p;
    };
    const struct {
        const char* what;
        EntrySelections program;
        GuideDateFit fit;
    } cases[] = {
        {"9 April: the 9th of March is over", at(2027, 4, 9, 20, 30), GuideDateFit::FirstRecording},
        {"10 April in the morning: this morning is over", at(2027, 4, 10, 9, 0),
         GuideDateFit::FirstRecording},
        {"10 April in the evening: this evening comes first", at(2027, 4, 10, 20, 30),
         GuideDateFit::MonthAhead},
        {"11 April after midnight", at(2027, 4, 11, 0, 10), GuideDateFit::MonthAhead},
        {"11 April", at(2027, 4, 11, 20, 30), GuideDateFit::MonthAhead},
        {"20 May", at(2027, 5, 20, 20, 30), GuideDateFit::MonthAhead},
        {"20 March", at(2027, 3, 20, 20, 30), GuideDateFit::FirstRecording},
        {"this evening", at(2027, 3, 10, 20, 30), GuideDateFit::FirstRecording},
        {"a year ahead, the same month", at(2028, 3, 11, 20, 30), GuideDateFit::MonthAhead},
        {"this morning", at(2027, 3, 10, 9, 0), GuideDateFit::Passed},
        {"a later month of last year", at(2026, 5, 20, 20, 30), GuideDateFit::Passed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitOfGuideDate(c.program, JobOf(c.program), march), c.fit) << c.what;

    const FakeTranslator t;
    const EnglishNames names;
    const EntrySelections evening = at(2027, 4, 10, 20, 30);
    EXPECT_EQ(GuideDateLine(evening, JobOf(evening), march, t, names),
              "The guide's date, Sat 10 Apr 2027 20:30, is more than a month ahead.");
}

}  // namespace
