#include <gtest/gtest.h>

#include "app/finish_outcome.h"

#include "support/fake_translator.h"

namespace {

// The date is fixed, so the rows differ in clock time alone.
LocalTime At(int hour, int minute) {
    LocalTime t;
    t.Hour = hour;
    t.Minute = minute;
    t.Day = 15;
    t.Month = 5;
    t.Year = 2026;
    t.Weekday = 3;
    return t;
}

TEST(NotStoredReason, NamesWhyTheJobIsNotInTheSchedule) {
    ScheduleJob valid;
    valid.StartHour = 20;
    valid.StartMinute = 30;
    valid.DateCode = 24;
    ScheduleJob noStartTime;  // as the schedule page writes it with no hour and minute selected
    noStartTime.StartHour = -1;
    noStartTime.StartMinute = -1;
    noStartTime.DateCode = 9;

    struct Case {
        const char* what;
        AddJobResult added;
        // Refers to valid or noStartTime above, so both must outlive the table.
        const ScheduleJob& job;
        LocalTime now;
        std::optional<std::string> reason;
    } cases[] = {
        {"stored", AddJobResult::Stored, valid, At(23, 30), std::nullopt},
        {"full list", AddJobResult::ListFull, valid, At(10, 0),
         "The schedule already holds 30 jobs; this recording was not added."},
        {"refused", AddJobResult::WriteFailed, valid, At(10, 0),
         "The recording could not be written to the schedule; it was not added."},
        {"lock not had in time", AddJobResult::ListBusy, valid, At(10, 0),
         "Another wizard is still changing the schedule; this recording was not added."},
        {"no start time, before 23:00 still ahead", AddJobResult::Stored, noStartTime, At(22, 59), std::nullopt},
        {"no start time from 23:00 on dropped", AddJobResult::Stored, noStartTime, At(23, 0),
         "The recording has no valid start time; the schedule did not keep it."},
    };
    for (const auto& c : cases) EXPECT_EQ(NotStoredReason(c.added, c.job, c.now), c.reason) << c.what;
}

TEST(SeveralNotStoredMessage, NamesHowManyWereStoredAndWhichWereNot) {
    const FakeTranslator t;
    const std::vector<std::string> names = {"News", "Quiz", "Film"};
    EXPECT_EQ(SeveralNotStoredMessage(3, AddJobResult::Stored, names, t), std::nullopt);
    EXPECT_EQ(SeveralNotStoredMessage(1, AddJobResult::WriteFailed, names, t),
              "1 of the 3 programs were stored. Not stored: \"Quiz\", \"Film\".\nThe schedule could not be written.");
    EXPECT_EQ(SeveralNotStoredMessage(2, AddJobResult::ListFull, names, t),
              "2 of the 3 programs were stored. Not stored: \"Film\".\nThe schedule is full.");
    EXPECT_EQ(SeveralNotStoredMessage(0, AddJobResult::ListBusy, names, t),
              "0 of the 3 programs were stored. Not stored: \"News\", \"Quiz\" and 1 more.\nAnother wizard kept "
              "the schedule busy.");
}

}  // namespace
