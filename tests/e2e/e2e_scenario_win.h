// What the wizard scenarios share: a program-guide entry in its file layout, the comparison of a
// stored job with the record a test expects, and the plain run from start to Finish.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/local_time.h"
#include "e2e/e2e_fixture_win.h"
#include "e2e/e2e_registry_win.h"
#include "store/schedule_job.h"

namespace e2e {

// One entry file, each value in the columns the reader takes it from: the station from column 10 of
// line 3, the day in columns 7 and 8 of line 6, the start "HH:MM" from column 8 of line 7, the end
// "HH:MM" from column 6 of line 8, the program name from column 16 of line 9.
struct EntryText {
    std::string station;
    std::string day;    // the day of the month as written in the file, e.g. "15"
    std::string start;  // "HH:MM"
    std::string end;    // "HH:MM"
    std::string programName;
    std::string eol = "\r\n";

    std::string Bytes() const;
};

// A record with these values and every other byte zero, as the wizard builds a new job.
struct JobValues {
    int channel = 0;
    std::string programName;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
    int dateCode = 0;
    int enableMode = 0;
    std::string outputPath;
    std::string profileName;
    std::string profileClass;

    ScheduleJob Record() const;
};

// The job that the evening news (Channel Nine, the map's 009, on the list's day 15 from 20:30 to
// 21:15) gives when the user changes nothing; outputPath relative to the recording directory and no
// profile.
JobValues EveningNewsJob();

// A stored job of another program: its name tells the test's reader what it is.
ScheduleJob StoredJobAt(const std::string& name, int hour, int minute, int dateCode);
// A job whose start is this many minutes after now on the clock ("in N min"); daily unless a DateCode
// is given.
ScheduleJob StartingIn(const LocalTime& now, int minutes, int dateCode = 0);
// The jobs in the order that a re-order at now leaves them, the ones with a negative value gone.
std::vector<ScheduleJob> Ordered(const std::vector<ScheduleJob>& jobs, const LocalTime& now);
std::vector<std::string> Names(const std::vector<ScheduleJob>& jobs);
std::string TwoDigits(int n);  // "07"

// A calendar day this many days from today on the local clock, for guide files whose dates must keep
// their meaning as the calendar moves on (a program 3 days ahead, one of yesterday).
struct CalendarDay {
    int year = 0;
    int month = 0;  // 1 = January
    int day = 0;
};
CalendarDay DaysFromToday(int days);

// One program of a digital guide's list export.
struct ListedBroadcast {
    std::string code;  // the guide's station code
    std::string station;
    int days = 0;       // the broadcast's day, from today
    std::string start;  // "HH:MM"
    std::string end;
    std::string title;
};
// The export as such guides write it: Shift_JIS declared, CR LF, each program a part read by key
// with keys the wizard does not read and a description with <BR>. title: the list's own; without
// one, the program page's heading says how many programs the file holds.
std::string KeyedListExport(const std::vector<ListedBroadcast>& programs, const std::string& title = "");

// Field by field first, so that a failure names the field, then every one of the 4124 bytes.
::testing::AssertionResult IsStoredRecord(const StoredJob& stored, const ScheduleJob& expected);

class ScenarioTest : public WizardE2eTest {
protected:
    // The entry written to a file of its own; returns the quoted path for the command line.
    std::string EntryArgument(const EntryText& entry, const std::string& fileName = "entry.txt") const;
    // Starts the wizard, leaves the schedule page with Next and finishes on the profile page;
    // returns the exit code.
    DWORD RunToFinish(const std::string& arguments);
};

}  // namespace e2e
