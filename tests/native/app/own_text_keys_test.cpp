// The English keys of our own lines and messages are written where they are used and again in the
// table of own texts that carries their Japanese; a key changed at one place and not the other would
// lose its Japanese without a sound. Every key the lines and messages ask for must be in the table,
// and every key of the table must still be asked for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/finish_outcome.h"
#include "app/own_texts.h"
#include "schedule/guide_date_line.h"
#include "schedule/margins_texts.h"
#include "schedule/next_recording_text.h"
#include "schedule/page_margins.h"
#include "schedule/program_choice.h"
#include "schedule/program_rows.h"
#include "schedule/repeat_choice.h"
#include "schedule/several_programs.h"
#include "schedule/station_note.h"
#include "support/local_time_at.h"
#include "support/timed_job.h"

namespace {

class KeyRecorder : public Translator {
public:
    std::string Translate(const std::string& key) const override {
        keys.insert(key);
        return key;
    }
    mutable std::set<std::string> keys;
};

class PlainNames : public CalendarNames {
public:
    std::string Date(const CalendarTime&, bool) const override { return "date"; }
    std::string Time(const CalendarTime&) const override { return "time"; }
    std::string Weekday(int) const override { return "weekday"; }
};

LocalTime Wednesday(int hour, int minute = 0) {
    return At(2026, 12, 16, Wed, hour, minute);
}

TEST(OwnTextKeys, EveryKeyAskedForIsInTheTableAndEveryKeyInTheTableIsAskedFor) {
    const KeyRecorder t;
    const PlainNames names;
    const LocalTime now = Wednesday(18);
    // Every repetition, every kind of next-recording line, both clash lines and the count.
    for (const int dateCode : {0, 5, 8, 9, 25})
        NextRecordingLine(TimedJob(dateCode, 20, 0, 21, 0), now, t, names);
    NextRecordingLine(TimedJob(25, 23, 30, 0, 15), now, t, names);
    NextRecordingLine(TimedJob(25, 20, 0, -1, -1), now, t, names);
    NextRecordingLine(TimedJob(9, -1, -1, -1, -1), Wednesday(23, 30), t, names);
    NextRecordingLine(TimedJob(25, -1, -1, -1, -1), now, t, names);
    NextRecordingLine(TimedJob(25, 20, 0, 21, 0, "", 9, 1), now, t, names);
    NextRecordingLine(TimedJob(-10, 20, 0, 21, 0), now, t, names);
    EXPECT_NE(NextRecordingLine(TimedJob(25, 20, 0, 21, 0), now, t, names, true), "");
    // The repeat list, its label, and the jobs stored once that Finish removes.
    EXPECT_EQ(RepeatItems(t).size(), static_cast<std::size_t>(kRepeatCount));
    t.Translate(RepeatLabelKey());
    EXPECT_NE(OverOnceJobsLine(1, t), "");
    EXPECT_NE(OverOnceJobsLine(2, t), "");
    const ScheduleJob mine = TimedJob(32, 20, 30, 21, 15, "Mine", 10);
    ClashLine(mine, {TimedJob(32, 20, 30, 21, 15, "Same", 10), TimedJob(32, 20, 0, 21, 0, "Over")}, now, t,
              names);
    ClashLine(mine, {TimedJob(32, 20, 0, 21, 0, "Over")}, now, t, names);
    const ScheduleJob atGuideTimes = TimedJob(32, 21, 0, 21, 15, "Mine", 10);
    EXPECT_NE(ClashLine(mine, {TimedJob(32, 20, 0, 20, 45, "Before")}, now, t, names, &atGuideTimes), "");
    // The margins: the dialog, the buttons and the schedule page's line, with and without the guide's times.
    MarginsDialogTextsOf(t);
    MarginsButtonText(t);
    EntrySelections guide;
    guide.opened = guide.hasStartTime = guide.hasEndTime = true;
    guide.startHour = 21;
    guide.startMinute = guide.endMinute = 0;
    guide.endHour = 22;
    const TakenProgram taken = TakeProgram(guide, {2, 10});
    EXPECT_NE(MarginsLine(taken, SelectionsOf(taken.applied), t, names), "");
    guide.hasEndTime = false;
    guide.endHour = guide.endMinute = -1;
    const TakenProgram noEnd = TakeProgram(guide, {2, 10});
    EXPECT_NE(MarginsLine(noEnd, SelectionsOf(noEnd.applied), t, names), "");
    // Every reason a Finish stored nothing, which the user is told through Translate.
    for (const AddJobResult result :
         {AddJobResult::ListFull, AddJobResult::WriteFailed, AddJobResult::ListBusy}) {
        const auto reason = NotStoredReason(result, mine, now);
        ASSERT_TRUE(reason) << static_cast<int>(result);
        t.Translate(*reason);
    }
    // Both lines about a station's channel.
    for (const ChannelSource source : {ChannelSource::Neither, ChannelSource::OwnMap}) {
        StationChannel found;
        found.source = source;
        found.station = "Channel Nine";
        found.channel = 8;
        EXPECT_NE(StationNote(found, t), "");
    }
    // Both lines about a guide file that cannot be used.
    GuideFile unopened;
    EXPECT_NE(EntryProblemNote(unopened, true, t), "");
    GuideFile empty;
    empty.opened = true;
    EXPECT_NE(EntryProblemNote(empty, true, t), "");
    // The three lines about the guide's own date: passed, more than a month ahead, another time.
    EntrySelections program;
    program.startHour = 20;
    program.startMinute = 0;
    for (const GuideDate date : {GuideDate{2026, 12, 1}, GuideDate{2027, 3, 25}, GuideDate{2026, 12, 20}})
        EXPECT_NE(
            GuideDateLine((program.guideDate = date, program), TimedJob(34, 20, 0, 21, 0), now, t, names),
            "");
    // The program page: its columns, the mark, the line above the list and the one below it.
    for (int c = 0; c < static_cast<int>(ProgramColumn::Count); ++c)
        ProgramColumnTitle(static_cast<ProgramColumn>(c), t);
    ProgramRow(program, ProgramMark::Stored, t, names);
    MarkColumnTexts(t);
    ProgramListHeading("", 5, t);
    LeftOutLine(3, t);
    LeftOutLine(1, t);
    // Several programs chosen at once: every fate, every refusal, the profile page's line, and a
    // Finish that stored only some of them for each reason.
    SeveralProgramsPlan plan;
    plan.chosen = {0, 1, 2, 3, 4, 5, 6};
    plan.fates = {ProgramFate::StoredAlready, ProgramFate::Passed,       ProgramFate::NotNext,
                  ProgramFate::SameJob,       ProgramFate::NoDayOrStart, ProgramFate::NoChannel,
                  ProgramFate::Store};
    const std::vector<EntrySelections> programs(7, program);
    SeveralProgramsLine(plan, programs, t);
    plan.fates[4] = plan.fates[5] = ProgramFate::Store;
    SeveralProgramsLine(plan, programs, t);
    plan.fates = {ProgramFate::Store, ProgramFate::Store, ProgramFate::Store};
    plan.toStore = {0, 1, 2};
    for (const std::size_t room : {0, 1, 2}) {
        plan.room = room;  // too little for the three
        SeveralProgramsLine(plan, programs, t);
    }
    plan.room = 3;
    SeveralProgramsLine(plan, programs, t);
    plan.toStore = {0};
    SeveralProgramsLine(plan, programs, t);
    plan.toStore.clear();
    SeveralProgramsLine(plan, programs, t);
    ProfileForAllLine(2, t);
    ProfileForAllLine(1, t);
    QuotedNames({"a", "b", "c", "d"}, t);
    for (const AddJobResult result :
         {AddJobResult::ListFull, AddJobResult::WriteFailed, AddJobResult::ListBusy})
        EXPECT_TRUE(SeveralNotStoredMessage(1, result, {"a", "b"}, t));
    const auto invalid = NotStoredReason(AddJobResult::Stored, TimedJob(-10, 20, 0, 21, 0), now);
    ASSERT_TRUE(invalid);
    t.Translate(*invalid);

    for (const std::string& key : t.keys)
        EXPECT_NE(OwnTextId(key), 0u) << "not in the table of own texts: " << key;
    std::vector<std::string> neverAsked;
    for (const std::string& key : OwnTextKeys()) {
        if (!t.keys.count(key))
            neverAsked.push_back(key);
    }
    // The keys these do not reach: the Browse notice, which the schedule page shows itself, and the
    // program page's title, which the sheet asks for.
    std::string listed;
    for (const std::string& key : neverAsked)
        listed += "\n" + key;
    ASSERT_EQ(neverAsked.size(), 2u) << listed;
    EXPECT_EQ(neverAsked[0].rfind("The recorder cannot use this folder or file name", 0), 0u)
        << neverAsked[0];
    EXPECT_EQ(neverAsked[1], "Choose Program");
}

}  // namespace
