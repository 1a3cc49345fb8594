// A Finish and a tidy over the job list and the list of jobs stored once, on the in-memory registry:
// the jobs over removed before the room is counted, nothing removed that the user changed, a program
// that another wizard stored meanwhile left out, and a tidy that finds nothing over not touching the
// registry at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/finish_outcome.h"
#include "app/finish_plan.h"
#include "registry/memory_registry.h"
#include "store/schedule_job_store.h"
#include "support/fake_translator.h"
#include "support/hooked_registry.h"
#include "support/job_list_registry.h"

namespace {

using namespace job_list_test;
using Names = std::vector<std::string>;

// Now() is Wednesday 15 May 2024, 10:00. A moment this many minutes away from it, the same day.
OnceMoment MinutesFromNow(int minutes) {
    const int m = 10 * 60 + minutes;
    return OnceMoment{2024, 5, 15, m / 60, m % 60};
}

// A monthly job on the 15th, named and timed by its start in minutes from 10:00.
ScheduleJob Monthly(const std::string& name, int minutes) {
    ScheduleJob job = Job(name, 10 + minutes / 60, minutes % 60, 15 + 9);
    job.EndHour = job.StartHour + 1;
    job.Channel = 9;
    return job;
}

void Seed(reg::MemoryRegistry& r, const std::vector<ScheduleJob>& jobs) {
    for (std::size_t i = 0; i < jobs.size(); ++i)
        PutJob(r, static_cast<int>(i) + 1, jobs[i]);
}

OnceJob Entry(const ScheduleJob& job, const OnceMoment& over) {
    return OnceJob{ToBytes(job), over};
}

Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

// 27 jobs meant to repeat and 3 stored once whose end has passed.
struct FullList {
    std::vector<ScheduleJob> jobs;
    OnceJobList once;
};
FullList ThirtyWithThreeOver() {
    FullList list;
    for (int n = 0; n < 27; ++n)
        list.jobs.push_back(Monthly("R" + std::to_string(n), 30 + n));
    for (int n = 0; n < 3; ++n) {
        list.jobs.push_back(Monthly("Once" + std::to_string(n), -120 + n));
        list.once.jobs.push_back(Entry(list.jobs.back(), MinutesFromNow(-60 + n)));
    }
    return list;
}

TEST(FinishWithOnceJobs, TheJobsOverMakeRoomForThreeNewOnesAndTheirEntriesStayForAWriteBack) {
    reg::MemoryRegistry r;
    const FullList list = ThirtyWithThreeOver();
    Seed(r, list.jobs);
    ScheduleJobStore store(r);
    std::vector<JobToStore> jobs;
    for (int n = 0; n < 3; ++n)
        jobs.push_back(
            JobToStore{Monthly("New" + std::to_string(n), 200 + n), MinutesFromNow(300 + n), {}, {}});

    const FinishStored done = StoreFinishJobs(store, list.once, jobs, Now());

    EXPECT_EQ(done.changed.added.stored, 3u);
    EXPECT_EQ(done.changed.added.refused, AddJobResult::Stored);
    Names want;
    for (int n = 0; n < 27; ++n)
        want.push_back("R" + std::to_string(n));
    for (int n = 0; n < 3; ++n)
        want.push_back("New" + std::to_string(n));
    EXPECT_EQ(Sorted(Listed(r)), Sorted(want));
    ASSERT_TRUE(done.onceToWrite);
    // The three over, kept in case another program writes their jobs back, then the three new ones.
    ASSERT_EQ(done.onceToWrite->jobs.size(), 6u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(done.onceToWrite->jobs[static_cast<std::size_t>(n)],
                  list.once.jobs[static_cast<std::size_t>(n)]);
        EXPECT_EQ(done.onceToWrite->jobs[static_cast<std::size_t>(n) + 3],
                  Entry(jobs[static_cast<std::size_t>(n)].job, MinutesFromNow(300 + n)));
    }

    // Without the once list (it could not be read), nothing is removed and the list is full.
    reg::MemoryRegistry unread;
    Seed(unread, list.jobs);
    ScheduleJobStore unreadStore(unread);
    const FinishStored refused = StoreFinishJobs(unreadStore, std::nullopt, jobs, Now());
    EXPECT_EQ(refused.changed.added.stored, 0u);
    EXPECT_EQ(refused.changed.added.refused, AddJobResult::ListFull);
    EXPECT_FALSE(refused.onceToWrite);
    EXPECT_EQ(Listed(unread).size(), 30u);
}

TEST(FinishWithOnceJobs, RemovesOnlyTheRecordStoredOnceAndNothingTheUserChanged) {
    // Each way a job can differ from the record stored once keeps it: another start, end, day,
    // channel, profile, file, mode, or a byte behind a text's end.
    const ScheduleJob once = Monthly("Film", -60);
    std::vector<std::pair<const char*, ScheduleJob>> changed;
    auto with = [&](const char* what, auto change) {
        ScheduleJob job = once;
        change(job);
        changed.emplace_back(what, job);
    };
    with("start", [](ScheduleJob& j) { j.StartMinute += 5; });
    with("end", [](ScheduleJob& j) { j.EndMinute += 5; });
    with("day", [](ScheduleJob& j) { j.DateCode += 1; });
    with("repeat", [](ScheduleJob& j) { j.DateCode = 4; });
    with("channel", [](ScheduleJob& j) { j.Channel = 10; });
    with("profile", [](ScheduleJob& j) { SetJobText(j.ProfileName, "HQ"); });
    with("file", [](ScheduleJob& j) { SetJobText(j.OutputPath, "C:\\Rec\\Film2.mpg"); });
    with("mode", [](ScheduleJob& j) { j.EnableMode = 1; });
    with("a byte behind the name", [](ScheduleJob& j) { j.ProgramName[1000] = 'x'; });
    for (const auto& [what, job] : changed) {
        SCOPED_TRACE(what);
        reg::MemoryRegistry r;
        Seed(r, {job, once});
        ScheduleJobStore store(r);
        OnceJobList list;
        list.jobs = {Entry(once, MinutesFromNow(-1)), Entry(once, MinutesFromNow(-1))};
        const TidyDone done = TidyOnceJobs(store, list, Now());
        EXPECT_EQ(done.exitCode, 0);
        EXPECT_EQ(done.removed, 1u);  // the one equal job; the second entry finds none
        ASSERT_EQ(Listed(r).size(), 1u);
        EXPECT_EQ(Value(r, "Job1"), Record(job));
    }
}

// The program of Monthly("Film", 60): channel 9, the 15th at 11:00.
EntrySelections FilmProgram() {
    EntrySelections program;
    program.opened = true;
    program.channel = 7;
    program.day = 14;
    program.startHour = 11;
    program.startMinute = 0;
    program.programName = "Film";
    return program;
}

TEST(FinishWithOnceJobs, AProgramThatAnotherWizardStoredMeanwhileIsLeftOutSilently) {
    const EntrySelections program = FilmProgram();
    const ScheduleJob job = Monthly("Film", 60);
    std::vector<JobToStore> jobs = {JobToStore{job, MinutesFromNow(120), program, {}},
                                    JobToStore{Monthly("Other", 70), MinutesFromNow(130), std::nullopt, {}}};
    reg::MemoryRegistry r;
    Seed(r, {job});  // the first wizard's
    ScheduleJobStore store(r);

    const FinishStored done = StoreFinishJobs(store, OnceJobList{}, jobs, Now());

    EXPECT_EQ(done.plan.toAdd, (std::vector<std::size_t>{1}));
    EXPECT_EQ(Listed(r), (Names{"Film", "Other"}));
    ASSERT_TRUE(done.onceToWrite);
    EXPECT_EQ(done.onceToWrite->jobs.size(), 1u);  // the first wizard remembers its own
    // The end says nothing: every program it tried was stored.
    EXPECT_EQ(NamesTried(done, jobs), std::vector<std::string>{"Other"});
    const FakeTranslator t;
    EXPECT_FALSE(SeveralNotStoredMessage(done.changed.added.stored, done.changed.added.refused,
                                         NamesTried(done, jobs), t));
}

// Under the lock the list is looked at as the program page does: a program is the other wizard's
// when its job holds this wizard's margins or none.
TEST(FinishWithOnceJobs, TheCheckUnderTheLockCountsAJobWithTheMarginsOrWithout) {
    const EntrySelections program = FilmProgram();
    const struct {
        const char* what;
        int storedStartMinutes;  // of the other wizard's job, from 10:00
        bool leftOut;
    } cases[] = {
        {"stored with the same margins", 55, true},
        {"stored without margins", 60, true},
        {"stored with other margins", 50, false},
    };
    for (const auto& c : cases) {
        const ScheduleJob theirs = Monthly("Film", c.storedStartMinutes);
        const ScheduleJob mine = Monthly("Film", 55);
        reg::MemoryRegistry r;
        Seed(r, {theirs});
        ScheduleJobStore store(r);
        const FinishStored done = StoreFinishJobs(
            store, OnceJobList{}, {JobToStore{mine, MinutesFromNow(120), program, {5, 0}}}, Now());
        EXPECT_EQ(done.plan.toAdd.empty(), c.leftOut) << c.what;
        EXPECT_EQ(Listed(r).size(), c.leftOut ? 1u : 2u) << c.what;
    }
}

TEST(FinishWithOnceJobs, StoringARecordAgainDropsTheOverEntryThatWouldTakeIt) {
    // The film was stored once and is over and gone; the user now stores the very same record to
    // repeat monthly. The old entry must not remove it at the next tidy.
    const ScheduleJob film = Monthly("Film", 60);
    OnceJobList list;
    list.jobs = {Entry(film, MinutesFromNow(-600))};
    reg::MemoryRegistry r;
    ScheduleJobStore store(r);
    const FinishStored done =
        StoreFinishJobs(store, list, {JobToStore{film, std::nullopt, std::nullopt, {}}}, Now());
    ASSERT_TRUE(done.onceToWrite);
    EXPECT_TRUE(done.onceToWrite->jobs.empty());
    const TidyDone tidy = TidyOnceJobs(store, *done.onceToWrite, Now());
    EXPECT_EQ(tidy.removed, 0u);
    EXPECT_EQ(Listed(r), Names{"Film"});
}

TEST(TidyOnceJobs, NothingOverMeansNoRegistryCallAndAJobWrittenBackGoesAgain) {
    reg::MemoryRegistry r;
    const ScheduleJob film = Monthly("Film", -60);
    const ScheduleJob later = Monthly("Later", 60);
    Seed(r, {film, later});
    int calls = 0;
    HookedRegistry hooked(r,
                          [&calls](const std::string&, const std::string&, const std::string&) { ++calls; });
    ScheduleJobStore store(hooked);
    OnceJobList list;
    list.jobs = {Entry(film, MinutesFromNow(5)), Entry(later, MinutesFromNow(120))};

    const TidyDone early = TidyOnceJobs(store, list, Now());
    EXPECT_EQ(early.exitCode, 0);
    EXPECT_FALSE(early.onceToWrite);
    EXPECT_EQ(calls, 0);
    // Nor for a list that cannot be read.
    EXPECT_EQ(TidyOnceJobs(store, std::nullopt, Now()).exitCode, 0);
    EXPECT_EQ(calls, 0);

    list.jobs[0].over = MinutesFromNow(-1);
    const TidyDone done = TidyOnceJobs(store, list, Now());
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.removed, 1u);
    EXPECT_EQ(Listed(r), Names{"Later"});
    // The recorder writes its copy of the list back: the next tidy removes the film again.
    PutJob(r, 2, film);
    const OnceJobList kept = done.onceToWrite.value_or(list);
    EXPECT_EQ(TidyOnceJobs(store, kept, Now()).removed, 1u);
    EXPECT_EQ(Listed(r), Names{"Later"});
}

}  // namespace
