#include "schedule/next_recording_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/english_names.h"
#include "support/fake_translator.h"
#include "support/local_time_at.h"
#include "support/timed_job.h"

namespace {

// Wednesday 16 December 2026, 18:00.
LocalTime Now(int hour = 18, int minute = 0) {
    return At(2026, 12, 16, Wed, hour, minute);
}

const EnglishNames kNames;
// Without a table the fake translator gives the English text back, so the expected lines are the
// patterns as the code holds them.
const FakeTranslator kEnglish;

TEST(NextRecordingLine, SaysWhenAndHowOftenOrWhyNot) {
    struct Case {
        LocalTime now;
        ScheduleJob job;
        std::string line;
    };
    const Case cases[] = {
        {Now(), TimedJob(32, 20, 30, 21, 15),
         "Next recording: Wed 23 Dec 2026, 20:30 to 21:15, then monthly on day 23"},
        {Now(), TimedJob(25, 17, 0, 18, 0),
         "Next recording: Sat 16 Jan 2027, 17:00 to 18:00, then monthly on day 16"},
        {Now(), TimedJob(25, 23, 30, 0, 15),
         "Next recording: Wed 16 Dec 2026, 23:30 to 00:15 the next day, then monthly on day 16"},
        {Now(), TimedJob(25, 20, 0, -1, -1),
         "Next recording: Wed 16 Dec 2026, from 20:00 (no end time chosen), then monthly on day 16"},
        {Now(), TimedJob(9, 20, 0, 21, 0),
         "Next recording: Wed 16 Dec 2026, 20:00 to 21:00, then daily, with Sunday moved to Monday"},
        {Now(), TimedJob(5, 20, 0, 21, 0),
         "Next recording: Thu 17 Dec 2026, 20:00 to 21:00, then weekly on Thursday"},
        {Now(23, 30), TimedJob(9, -1, -1, -1, -1), "No start time chosen: this recording would not be kept."},
        {Now(), TimedJob(25, -1, -1, -1, -1), "No start time chosen: choose the hour and minute it starts."},
        {Now(), TimedJob(25, 20, 0, 21, 0, "", 9, 1),
         "Disabled: this recording is kept but does not record."},
        {Now(), TimedJob(-10, 20, 0, 21, 0), "This recording has no valid start time: it would not be kept."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextRecordingLine(c.job, c.now, kEnglish, kNames), c.line);
}

TEST(NextRecordingLine, AJobStoredOnceIsThenRemoved) {
    const struct {
        const char* what;
        ScheduleJob job;
        std::string line;
    } cases[] = {
        {"an end", TimedJob(24, 21, 45, 23, 30),
         "Next recording: Fri 15 Jan 2027, 21:45 to 23:30, then it leaves the schedule"},
        {"an end the next day", TimedJob(25, 23, 30, 0, 15),
         "Next recording: Wed 16 Dec 2026, 23:30 to 00:15 the next day, then it leaves the schedule"},
        {"no end", TimedJob(25, 20, 0, -1, -1),
         "Next recording: Wed 16 Dec 2026, from 20:00 (no end time chosen), then it leaves the schedule"},
        {"the lines without a repetition stay", TimedJob(25, 20, 0, 21, 0, "", 9, 1),
         "Disabled: this recording is kept but does not record."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextRecordingLine(c.job, Now(), kEnglish, kNames, true), c.line) << c.what;
    const FakeTranslator japanese(
        std::map<std::string, std::string>{{"it leaves the schedule", "予約から削除"}});
    EXPECT_EQ(NextRecordingLine(TimedJob(24, 21, 45, 23, 30), Now(), japanese, kNames, true),
              "Next recording: Fri 15 Jan 2027, 21:45 to 23:30, then 予約から削除");
}

TEST(OverOnceJobsLine, CountsTheJobsFinishRemoves) {
    EXPECT_EQ(OverOnceJobsLine(0, kEnglish), "");
    EXPECT_EQ(OverOnceJobsLine(1, kEnglish),
              "One recording stored once is over: it is removed from the schedule at Finish.");
    EXPECT_EQ(OverOnceJobsLine(2, kEnglish),
              "2 recordings stored once are over: they are removed from the schedule at Finish.");
    EXPECT_EQ(OverOnceJobsLine(30, kEnglish),
              "30 recordings stored once are over: they are removed from the schedule at Finish.");
}

TEST(NextRecordingLine, WordsComeThroughTranslate) {
    const FakeTranslator german(
        {{"Next recording: %1, %2 to %3, then %4", "Nächste Aufnahme: %1, %2 bis %3, dann %4"},
         {"monthly on day %1", "monatlich am %1."}});
    EXPECT_EQ(NextRecordingLine(TimedJob(32, 20, 30, 21, 15), Now(), german, kNames),
              "Nächste Aufnahme: Wed 23 Dec 2026, 20:30 bis 21:15, dann monatlich am 23.");
}

TEST(ClashLine, NamesTheFirstClashAndCountsTheRest) {
    const ScheduleJob mine = TimedJob(32, 20, 30, 21, 15, "Mine", 10);
    struct Case {
        const char* what;
        std::vector<ScheduleJob> stored;
        std::string line;
    };
    const Case cases[] = {
        {"none stored", {}, ""},
        {"no clash", {TimedJob(32, 19, 0, 20, 30, "Before"), TimedJob(32, 21, 15, 22, 0, "After")}, ""},
        {"an overlap",
         {TimedJob(32, 20, 0, 21, 0, "The News")},
         "Overlaps \"The News\" on channel 9, Wed 23 Dec 20:00 to 21:00"},
        {"several",
         {TimedJob(32, 20, 0, 21, 0, "The News"), TimedJob(32, 21, 0, 22, 0, "B"),
          TimedJob(32, 19, 0, 23, 0, "C")},
         "Overlaps \"The News\" on channel 9, Wed 23 Dec 20:00 to 21:00 and 2 more"},
        {"the same job comes first",
         {TimedJob(32, 20, 0, 21, 0, "The News"), TimedJob(32, 20, 30, 21, 15, "Mine", 10)},
         "Already scheduled: \"Mine\" on channel 10, Wed 23 Dec 20:30 to 21:15 and 1 more"},
        {"another day of the month", {TimedJob(33, 20, 0, 21, 0, "Tomorrow")}, ""},
        {"a weekly job on that day", {TimedJob(4, 21, 0, 22, 0, "Weekly")}, ""},
        {"a daily job that night", {TimedJob(0, 21, 0, 22, 0, "Daily")}, ""},
        {"ignored: disabled, no next start, no end, out of range",
         {TimedJob(32, 20, 0, 21, 0, "Off", 9, 1), TimedJob(-1, 20, 0, 21, 0, "Dropped"),
          TimedJob(32, 20, 0, -1, 0, "No end"), TimedJob(32, 99, 0, 21, 0, "Hour 99"),
          TimedJob(32, 20, 0, 21, INT_MAX, "Minute"), TimedJob(INT_MIN, 20, 0, 21, 0, "Code")},
         ""},
        {"a name is shown as written",
         {TimedJob(32, 20, 0, 21, 0, "%1 %2 %")},
         "Overlaps \"%1 %2 %\" on channel 9, Wed 23 Dec 20:00 to 21:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClashLine(mine, c.stored, Now(), kEnglish, kNames), c.line);
    }
}

TEST(ClashLine, AJobThatDoesNotRecordClashesWithNothing) {
    const std::vector<ScheduleJob> stored = {TimedJob(32, 20, 0, 21, 0, "The News")};
    EXPECT_EQ(ClashLine(TimedJob(32, 20, 30, 21, 15, "", 10, 1), stored, Now(), kEnglish, kNames), "");
    EXPECT_EQ(ClashLine(TimedJob(32, -1, -1, 21, 15), stored, Now(), kEnglish, kNames), "");
    // Without an end the new job is its start: inside the stored one or not.
    EXPECT_NE(ClashLine(TimedJob(32, 20, 30, -1, -1), stored, Now(), kEnglish, kNames), "");
    EXPECT_EQ(ClashLine(TimedJob(32, 21, 0, -1, -1), stored, Now(), kEnglish, kNames), "");
}

TEST(ClashLine, ANameWithoutTerminatorEndsWithItsField) {
    ScheduleJob other = TimedJob(32, 20, 0, 21, 0);
    std::memset(other.ProgramName, 'x', sizeof other.ProgramName);
    SetJobText(other.OutputPath, "not a name");
    const std::string line = ClashLine(TimedJob(32, 20, 30, 21, 15), {other}, Now(), kEnglish, kNames);
    EXPECT_EQ(line,
              "Overlaps \"" + std::string(kJobTextSize, 'x') + "\" on channel 9, Wed 23 Dec 20:00 to 21:00");
}

TEST(ClashLine, ThirtyStoredJobs) {
    std::vector<ScheduleJob> stored;
    // Codes 10 to 39 are days 1 to 30. Code 32 is reached at i = 22, whose name is "Day 23", and
    // no other day overlaps.
    for (int i = 0; i < 30; ++i)
        stored.push_back(TimedJob(10 + i, 20, 0, 21, 0, "Day " + std::to_string(i + 1)));
    EXPECT_EQ(ClashLine(TimedJob(32, 20, 30, 21, 15), stored, Now(), kEnglish, kNames),
              "Overlaps \"Day 23\" on channel 9, Wed 23 Dec 20:00 to 21:00");
}

}  // namespace
