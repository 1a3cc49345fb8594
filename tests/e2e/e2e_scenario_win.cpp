#include "e2e/e2e_scenario_win.h"

#include <algorithm>
#include <cstddef>
#include <ctime>

#include "store/job_order.h"
#include "store/next_run.h"

namespace e2e {

namespace {

// Appends to diff instead of failing at once, so one run reports all differing fields.
void CompareInt(const char* field, std::int32_t actual, std::int32_t expected, std::string& diff) {
    if (actual != expected) {
        diff += std::string("\n  ") + field + ": " + std::to_string(actual) + ", expected " +
                std::to_string(expected);
    }
}

void CompareText(const char* field, const char (&actual)[kJobTextSize], const char (&expected)[kJobTextSize],
                 std::string& diff) {
    // Compares only the texts; bytes behind a terminator are left to the byte comparison in
    // IsStoredRecord.
    if (JobText(actual) != JobText(expected)) {
        diff += std::string("\n  ") + field + ": \"" + JobText(actual) + "\", expected \"" +
                JobText(expected) + "\"";
    }
}

}  // namespace

std::string EntryText::Bytes() const {
    // Line order and label widths are part of the layout. "Day:  " is six characters with both
    // spaces, which puts the day in column 7; dropping a space would shift it.
    const std::string lines[] = {
        "[Program Guide Entry]",
        "Source=Online TV Guide",
        "Station: " + station,
        "Country: DE",
        "Region: Berlin",
        "Day:  " + day,
        "Start: " + start,
        "End: " + end,
        "Program Name:  " + programName,
        "Genre: News",
    };
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + eol;
    }
    return bytes;
}

ScheduleJob JobValues::Record() const {
    // Bytes not set below keep their default from ScheduleJob, and IsStoredRecord compares those
    // too.
    ScheduleJob job;
    job.Channel = channel;
    SetJobText(job.ProgramName, programName);
    job.StartHour = startHour;
    job.StartMinute = startMinute;
    job.EndHour = endHour;
    job.EndMinute = endMinute;
    job.DateCode = dateCode;
    job.EnableMode = enableMode;
    SetJobText(job.OutputPath, outputPath);
    SetJobText(job.ProfileName, profileName);
    SetJobText(job.ProfileClass, profileClass);
    return job;
}

std::string TwoDigits(int n) {
    // Holds for 0 to 99 only: 7 gives "07", but 100 would give a character that is no digit.
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// clang-format off
std::string KeyedListExport(const std::vector<ListedBroadcast>& programs, const std::string& title) {
    std::string s = "Content-type: application/x-multi-tv-program-digital-info; charset=shift_jis\r\n"
                    "version: 2\r\nboundary: XXBOUNDARYXX\r\n";
    if (!title.empty())
        s += "multi-program-title: " + title + "\r\n";
    s += "\r\n";
    for (const ListedBroadcast& p : programs) {
        const CalendarDay day = DaysFromToday(p.days);
        s += "XXBOUNDARYXX\r\n"
             "Content-type: application/x-tv-program-digital-info; charset=shift_jis\r\n"
             "version: 2\r\n"
             "station: " + p.code + "\r\n"
             "station-name: " + p.station + "\r\n"
             "year: " + std::to_string(day.year) + "\r\n"
             "month: " + std::to_string(day.month) + "\r\n"
             "date: " + std::to_string(day.day) + "\r\n"
             "start: " + p.start + "\r\n"
             "end: " + p.end + "\r\n"
             "program-title: " + p.title + "\r\n"
             "program-id: 20714\r\ngenre: 1\r\nservice-id: 101\r\n"
             "\r\n"
             "Tonight.<BR>Live.\r\n";
    }
    return s + "XXBOUNDARYXX--\r\n";
}
// clang-format on

CalendarDay DaysFromToday(int days) {
    const std::time_t now = std::time(nullptr);
    std::tm day = *std::localtime(&now);
    // Noon, so that no change of the clock's offset moves the day.
    day.tm_hour = 12;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_mday += days;
    day.tm_isdst = -1;
    std::mktime(&day);
    return {day.tm_year + 1900, day.tm_mon + 1, day.tm_mday};
}

JobValues EveningNewsJob() {
    JobValues v;
    v.channel = 10;  // the map's 009 is list index 8, channel 10
    v.programName = "The Evening News";
    v.startHour = 20;
    v.startMinute = 30;
    v.endHour = 21;
    v.endMinute = 15;
    // A monthly job on day d has the code d + 9, so day 15 is 24.
    v.dateCode = 15 + 9;
    // The name repeats the channel, day and start set above, so they must change together. Tests
    // put WorkDir() in front before comparing.
    v.outputPath = "The Evening News_CH_010_D15_20_30.mpg";
    return v;
}

ScheduleJob StoredJobAt(const std::string& name, int hour, int minute, int dateCode) {
    JobValues v;
    v.channel = 5;
    v.programName = name;
    v.startHour = hour;
    v.startMinute = minute;
    // The end is the next full hour, as endMinute stays 0: a start at 23:30 ends at 0:00. An hour
    // out of range is kept for jobs that never run, so -100 ends at -3.
    v.endHour = (hour + 1) % 24;
    v.dateCode = dateCode;
    v.outputPath = "C:\\Rec\\" + name + ".mpg";
    v.profileName = "DVD Long Play";
    v.profileClass = "DVD";
    return v.Record();
}

ScheduleJob StartingIn(const LocalTime& now, int minutes, int dateCode) {
    // The second modulo handles offsets into the previous day: at 01:00, -120 gives -60, then
    // 1380, which is 23:00. Going forward, 23:30 plus 120 gives 1530, then 90, which is 01:30.
    const int at = ((now.Hour * 60 + now.Minute + minutes) % 1440 + 1440) % 1440;
    std::string name = "in " + std::to_string(minutes) + " min";
    if (dateCode != 0) {
        name += ", code " + std::to_string(dateCode);
    }
    return StoredJobAt(name, at / 60, at % 60, dateCode);
}

std::vector<ScheduleJob> Ordered(const std::vector<ScheduleJob>& jobs, const LocalTime& now) {
    std::vector<std::int32_t> values;
    for (const ScheduleJob& job : jobs) {
        values.push_back(SecondsToNextRun(job, now));
    }
    std::vector<ScheduleJob> ordered;
    // The indexes refer to values, which must therefore keep the length and order of jobs. The
    // result is shorter than jobs when some have no next run.
    for (std::size_t i : OrderByNextRun(values)) {
        ordered.push_back(jobs[i]);
    }
    return ordered;
}

std::vector<std::string> Names(const std::vector<ScheduleJob>& jobs) {
    std::vector<std::string> names;
    for (const ScheduleJob& job : jobs) {
        names.push_back(JobText(job.ProgramName));
    }
    return names;
}

::testing::AssertionResult IsStoredRecord(const StoredJob& stored, const ScheduleJob& expected) {
    // Checked first because Record() throws on such a value, and the failure should instead tell
    // its size and type.
    if (!stored.IsRecord()) {
        return ::testing::AssertionFailure()
               << stored.key << " holds " << stored.data.size() << " bytes of type " << stored.type
               << ", not a " << kJobRecordSize << "-byte binary record";
    }
    const ScheduleJob actual = stored.Record();
    std::string diff;
    CompareInt("Channel", actual.Channel, expected.Channel, diff);
    CompareText("ProgramName", actual.ProgramName, expected.ProgramName, diff);
    CompareInt("StartHour", actual.StartHour, expected.StartHour, diff);
    CompareInt("StartMinute", actual.StartMinute, expected.StartMinute, diff);
    CompareInt("EndHour", actual.EndHour, expected.EndHour, diff);
    CompareInt("EndMinute", actual.EndMinute, expected.EndMinute, diff);
    CompareInt("DateCode", actual.DateCode, expected.DateCode, diff);
    CompareInt("EnableMode", actual.EnableMode, expected.EnableMode, diff);
    CompareText("OutputPath", actual.OutputPath, expected.OutputPath, diff);
    CompareText("ProfileName", actual.ProfileName, expected.ProfileName, diff);
    CompareText("ProfileClass", actual.ProfileClass, expected.ProfileClass, diff);
    if (!diff.empty()) {
        return ::testing::AssertionFailure() << stored.key << " differs:" << diff;
    }
    const JobBytes want = ToBytes(expected);
    // This form of mismatch takes its length from stored.data alone; IsRecord() above has fixed
    // that to the record size.
    const auto mismatch = std::mismatch(stored.data.begin(), stored.data.end(), want.begin());
    if (mismatch.first != stored.data.end()) {
        return ::testing::AssertionFailure()
               << stored.key << ": byte " << (mismatch.first - stored.data.begin()) << " is "
               << static_cast<int>(*mismatch.first) << ", expected " << static_cast<int>(*mismatch.second)
               << " (behind a text's terminator)";
    }
    return ::testing::AssertionSuccess();
}

std::string ScenarioTest::EntryArgument(const EntryText& entry, const std::string& fileName) const {
    return Quoted(WriteTempFile(fileName, entry.Bytes()));
}

DWORD ScenarioTest::RunToFinish(const std::string& arguments) {
    // The window must exist before Next can be pressed. Nothing here answers a message box after
    // Finish, so a test that expects one drives these steps itself.
    LaunchWizard(arguments);
    wizard_driver::Wizard w = WaitForWizard();
    w.Next();
    w.Finish();
    return WaitForWizardExit();
}

}  // namespace e2e
