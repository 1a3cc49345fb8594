// What ScheduleJobStore does to the job list, written once and run on every registry backend:
// natively on MemoryRegistry, under Wine on the real registry. Include it from exactly one source
// file of a test program and instantiate ScheduleJobStoreContract with a factory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract/registry_fixture.h"
#include "store/reorder_copy.h"
#include "store/schedule_job_store.h"
#include "support/job_list_registry.h"

namespace job_store_contract {

// One test's registry, as the registry contract gets it: the roots empty when it is made,
// everything gone when destroyed.
using StoreEnv = reg_contract::RegistryEnv;
using StoreEnvFactory = std::unique_ptr<StoreEnv> (*)();

using Names = std::vector<std::string>;
using namespace job_list_test;

class ScheduleJobStoreContract : public ::testing::TestWithParam<StoreEnvFactory> {
protected:
    void SetUp() override {
        env_ = GetParam()();
        store_ = std::make_unique<ScheduleJobStore>(api());
    }
    void TearDown() override {
        store_.reset();
        if (!HasFailure() && env_->OpenHandles() >= 0) {
            EXPECT_EQ(env_->OpenHandles(), 0) << "a handle was left open";
        }
        env_.reset();
    }

    reg::RegistryApi& api() { return env_->Api(); }
    ScheduleJobStore& store() { return *store_; }

    void Finish(const ScheduleJob& job, AddJobResult expected = AddJobResult::Stored) {
        EXPECT_EQ(store().AddJob(job), expected);
        store().SortJobs(Now());
    }

    std::unique_ptr<StoreEnv> env_;
    std::unique_ptr<ScheduleJobStore> store_;
};

TEST_P(ScheduleJobStoreContract, FinishOnAnAbsentListCreatesJob1) {
    EXPECT_EQ(store().GetJobCount(), 0);
    EXPECT_TRUE(KeyExists(api(), "")) << "counting creates the list key";

    const ScheduleJob job = JobIn("News", 30);
    Finish(job);
    EXPECT_EQ(Value(api(), "Job1"), Record(job));
    EXPECT_EQ(Listed(api()), Names{"News"});
    EXPECT_EQ(store().GetJobCount(), 1);
}

TEST_P(ScheduleJobStoreContract, FinishPutsTheNewJobInItsPlace) {
    ASSERT_TRUE(PutJob(api(), 1, JobIn("C", 30)));
    ASSERT_TRUE(PutJob(api(), 2, JobIn("A", 10)));
    ASSERT_TRUE(PutJob(api(), 3, JobIn("D", 40)));
    Finish(JobIn("B", 20));
    EXPECT_EQ(Listed(api()), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(Value(api(), "Job4"), Record(JobIn("D", 40)));
    EXPECT_FALSE(KeyExists(api(), reorder::kCopyKeyName));
}

// A Finish that stores several jobs: each written whole behind the list, in order, over the empty key
// that an append cut short left at its end; then the list ordered as ever.
TEST_P(ScheduleJobStoreContract, AddJobsAppendsEachJobBehindTheListInOrder) {
    ASSERT_TRUE(PutJob(api(), 1, JobIn("B", 20)));
    ASSERT_TRUE(PutJob(api(), 2, JobIn("D", 40)));
    ASSERT_TRUE(Put(api(), "Job3", std::nullopt));
    const std::vector<ScheduleJob> jobs = {JobIn("C", 30), JobIn("A", 10), JobIn("E", 50)};

    const AddJobsResult added = store().AddJobs(jobs);
    EXPECT_EQ(added.stored, 3u);
    EXPECT_EQ(added.refused, AddJobResult::Stored);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Value(api(), JobKeyName(3 + k)), Record(jobs[static_cast<std::size_t>(k)])) << k;
    EXPECT_EQ(Listed(api()), (Names{"B", "D", "C", "A", "E"}));

    store().SortJobs(Now());
    EXPECT_EQ(Listed(api()), (Names{"A", "B", "C", "D", "E"}));
    EXPECT_FALSE(KeyExists(api(), "Job6"));
}

TEST_P(ScheduleJobStoreContract, EqualValuesTakeTheExchangeOrder) {
    // 5, 5 and 3 minutes for A, B and C gives C, B, A.
    ASSERT_TRUE(PutJob(api(), 1, JobIn("A", 5)));
    ASSERT_TRUE(PutJob(api(), 2, JobIn("B", 5)));
    ASSERT_TRUE(PutJob(api(), 3, JobIn("C", 3)));
    store().SortJobs(Now());
    EXPECT_EQ(Listed(api()), (Names{"C", "B", "A"}));
}

TEST_P(ScheduleJobStoreContract, JobsWithANegativeValueAreDropped) {
    // DateCode -10 on a Wednesday waits -7 days.
    ASSERT_TRUE(PutJob(api(), 1, Job("Past", 10, 0, -10)));
    ASSERT_TRUE(PutJob(api(), 2, JobIn("B", 20)));
    ASSERT_TRUE(PutJob(api(), 3, Job("Huge", INT32_MIN, 0, 0)));
    ASSERT_TRUE(PutJob(api(), 4, JobIn("A", 10)));
    store().SortJobs(Now());
    EXPECT_EQ(Listed(api()), (Names{"A", "B"}));
    EXPECT_FALSE(KeyExists(api(), "Job3"));

    store().DeleteAllJobs();
    ASSERT_TRUE(PutJob(api(), 1, Job("Past", 10, 0, -10)));
    store().SortJobs(Now());
    EXPECT_EQ(Listed(api()), Names{});
    EXPECT_FALSE(KeyExists(api(), "Job1"));
    EXPECT_TRUE(KeyExists(api(), ""));
}

TEST_P(ScheduleJobStoreContract, KeysAfterAGapGoAndJob31Stays) {
    ASSERT_TRUE(PutJob(api(), 1, JobIn("B", 20)));
    ASSERT_TRUE(PutJob(api(), 2, JobIn("A", 10)));
    ASSERT_TRUE(PutJob(api(), 4, JobIn("AfterGap", 1)));
    ASSERT_TRUE(PutJob(api(), 31, JobIn("Job31", 2)));
    EXPECT_EQ(store().GetJobCount(), 2);
    std::string name = "unchanged";
    EXPECT_FALSE(store().GetJobName(2, name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_TRUE(store().GetJobName(1, name));
    EXPECT_EQ(name, "Job2");

    store().SortJobs(Now());
    EXPECT_EQ(Listed(api()), (Names{"A", "B"}));
    EXPECT_FALSE(KeyExists(api(), "Job4"));
    EXPECT_EQ(Value(api(), "Job31"), Record(JobIn("Job31", 2)));
}

TEST_P(ScheduleJobStoreContract, AFullListTakesNoMoreJobsAndJob31IsNotRead) {
    for (int n = 1; n <= 31; ++n)
        ASSERT_TRUE(PutJob(api(), n, JobIn("J" + std::to_string(n), 100 - n)));
    EXPECT_EQ(store().GetJobCount(), 31);
    Finish(JobIn("New", 1), AddJobResult::ListFull);

    const Names listed = Listed(api());
    ASSERT_EQ(listed.size(), 31u);
    EXPECT_EQ(listed[0], "J30");
    EXPECT_EQ(listed[29], "J1");
    EXPECT_EQ(Value(api(), "Job31"), Record(JobIn("J31", 69))) << "Job31 is no part of the re-order";
    EXPECT_FALSE(KeyExists(api(), "Job32"));
}

TEST_P(ScheduleJobStoreContract, JobsThatCannotBeReadStayBehindTheOthersAsTheyWere) {
    const RawValue tooLong{reg::kTypeBinary, std::vector<std::uint8_t>(5000, 0xAB)};
    const RawValue justTooLong{reg::kTypeNone, std::vector<std::uint8_t>(kJobRecordSize + 1, 'x')};
    ASSERT_TRUE(Put(api(), "Job1", tooLong));
    ASSERT_TRUE(PutJob(api(), 2, JobIn("B", 20)));
    ASSERT_TRUE(Put(api(), "Job3", std::nullopt));
    ASSERT_TRUE(Put(api(), "Job4", justTooLong));
    ASSERT_TRUE(PutJob(api(), 5, JobIn("A", 10)));

    store().SortJobs(Now());
    EXPECT_EQ(Listed(api()), (Names{"A", "B", "<raw:3:5000>", "<none>", "<raw:0:4125>"}));
    EXPECT_EQ(Value(api(), "Job3"), tooLong);
    EXPECT_EQ(Value(api(), "Job5"), justTooLong);

    // Already in order: nothing is written again.
    store().SortJobs(Now());
    EXPECT_EQ(Listed(api()), (Names{"A", "B", "<raw:3:5000>", "<none>", "<raw:0:4125>"}));
}

TEST_P(ScheduleJobStoreContract, ShortValuesOfAnyTypeAreReadAsZeroFilledRecords) {
    // A 1028-byte string value: Channel and ProgramName; all times zero, so it starts at midnight.
    ScheduleJob shortJob;
    SetJobText(shortJob.ProgramName, "Short");
    const JobBytes full = ToBytes(shortJob);
    const RawValue shortValue{reg::kTypeString, std::vector<std::uint8_t>(full.begin(), full.begin() + 1028)};
    ASSERT_TRUE(Put(api(), "Job1", shortValue));
    ASSERT_TRUE(PutJob(api(), 2, JobIn("A", 10)));

    std::string name = "Job1";
    ScheduleJob read = JobIn("Other", 1);
    ASSERT_TRUE(store().ReadJob(name, read));
    EXPECT_EQ(name, "Job1");
    EXPECT_EQ(Record(read), Record(shortJob));

    store().SortJobs(Now());
    EXPECT_EQ(Listed(api()), (Names{"A", "Short"}));
    EXPECT_EQ(Value(api(), "Job2"), Record(shortJob)) << "rewritten as the record it was read as";
}

TEST_P(ScheduleJobStoreContract, ReadJobEmptiesTheNameWhenTheRecordCannotBeRead) {
    ASSERT_TRUE(PutJob(api(), 1, JobIn("A", 10)));
    ASSERT_TRUE(Put(api(), "Job2", std::nullopt));
    ASSERT_TRUE(
        Put(api(), "Job3", RawValue{reg::kTypeBinary, std::vector<std::uint8_t>(kJobRecordSize + 1, 1)}));

    ScheduleJob job;
    std::string name = "Job1";
    ASSERT_TRUE(store().ReadJob(name, job));
    EXPECT_EQ(Record(job), Record(JobIn("A", 10)));

    for (const char* key : {"Job2", "Job3", "Job9"}) {
        name = key;
        ScheduleJob untouched = JobIn("Kept", 1);
        EXPECT_FALSE(store().ReadJob(name, untouched)) << key;
        EXPECT_EQ(name, "") << key;
        EXPECT_EQ(JobText(untouched.ProgramName), "Kept") << key;
    }
    EXPECT_TRUE(KeyExists(api(), "Job9")) << "reading opens the job key with create";
}

TEST_P(ScheduleJobStoreContract, DeleteAllJobsLeavesKeysAbove30) {
    for (int n : {1, 2, 5, 30, 31})
        ASSERT_TRUE(PutJob(api(), n, JobIn("J" + std::to_string(n), n)));
    store().DeleteAllJobs();
    for (int n : {1, 2, 5, 30})
        EXPECT_FALSE(KeyExists(api(), JobKeyName(n))) << n;
    EXPECT_TRUE(KeyExists(api(), "Job31"));
    EXPECT_TRUE(KeyExists(api(), ""));
}

// A job is its whole key: named values that the recorder or a tool keeps beside a record, of any type
// and size, move with it; a key without a record keeps its values behind the ordered jobs (an empty
// one, once it ends the list, goes); a dropped job's values go with it.
TEST_P(ScheduleJobStoreContract, EveryValueOfAJobKeyMovesWithItsJob) {
    const RawValue big{reg::kTypeBinary, std::vector<std::uint8_t>(10000, 0x5A)};
    const RawValue flags{4, {1, 0, 0, 0}};  // REG_DWORD
    ASSERT_TRUE(PutJob(api(), 1, JobIn("B", 20)));
    ASSERT_TRUE(Put(api(), "Job1", Text("b"), "Tag"));
    ASSERT_TRUE(Put(api(), "Job2", Text("n"), "Note"));
    ASSERT_TRUE(Put(api(), "Job2", flags, "Flags"));
    ASSERT_TRUE(Put(api(), "Job3", std::nullopt));
    ASSERT_TRUE(PutJob(api(), 4, JobIn("A", 10)));
    ASSERT_TRUE(Put(api(), "Job4", Text("x"), "Extra"));
    ASSERT_TRUE(Put(api(), "Job4", big, "Big"));
    ASSERT_TRUE(PutJob(api(), 5, Job("Past", 10, 0, -10)));
    ASSERT_TRUE(Put(api(), "Job5", Text("p"), "Tag"));

    store().SortJobs(Now());
    EXPECT_EQ(KeyText(api(), "Job1"), (Names{"A", "Big=<3:10000>", "Extra=x"}));
    EXPECT_EQ(Value(api(), "Job1", "Big"), big);
    EXPECT_EQ(KeyText(api(), "Job2"), (Names{"B", "Tag=b"}));
    EXPECT_EQ(KeyText(api(), "Job3"), (Names{"Flags=<4:4>", "Note=n"}));
    EXPECT_EQ(Value(api(), "Job3", "Flags"), flags);
    EXPECT_EQ(KeyText(api(), "Job4"), Names{});
    EXPECT_EQ(KeyText(api(), "Job5"), Names{"<no key>"});

    Finish(JobIn("C", 30));
    EXPECT_EQ(KeyText(api(), "Job1"), (Names{"A", "Big=<3:10000>", "Extra=x"}));
    EXPECT_EQ(KeyText(api(), "Job2"), (Names{"B", "Tag=b"}));
    EXPECT_EQ(KeyText(api(), "Job3"), Names{"C"});
    EXPECT_EQ(KeyText(api(), "Job4"), (Names{"Flags=<4:4>", "Note=n"}));
    // The empty key ended the list, as an append cut short leaves one: the append deleted it.
    EXPECT_EQ(KeyText(api(), "Job5"), Names{"<no key>"});
    EXPECT_FALSE(KeyExists(api(), reorder::kCopyKeyName));
}

// Subkeys cannot move with a key's values, so a job key with subkeys keeps its job: when the order
// would move that job or put another in its place, the list stays as it is. A key after a gap that
// has subkeys cannot be deleted and stays whole.
TEST_P(ScheduleJobStoreContract, AJobKeyWithSubkeysKeepsItsJob) {
    struct Slot {
        int number;
        ScheduleJob job;
        bool subkey;
    };
    const struct Case {
        const char* what;
        std::vector<Slot> keys;
        Names listed;
        Names job4;
    } cases[] = {
        {"its job would move",
         {{1, JobIn("B", 20), true}, {2, JobIn("A", 10), false}},
         {"B", "A"},
         {"<no key>"}},
        {"its job stays while others move",
         {{1, JobIn("C", 30), false}, {2, JobIn("B", 20), true}, {3, JobIn("A", 10), false}},
         {"A", "B", "C"},
         {"<no key>"}},
        {"its job would be dropped",
         {{1, JobIn("B", 20), false}, {2, Job("Past", 10, 0, -10), true}, {3, JobIn("A", 10), false}},
         {"B", "Past", "A"},
         {"<no key>"}},
        {"after a gap",
         {{1, JobIn("B", 20), false}, {2, JobIn("A", 10), false}, {4, JobIn("X", 1), true}},
         {"A", "B"},
         {"X", "Tag=X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Slot& key : c.keys) {
            const std::string name = JobKeyName(key.number);
            ASSERT_TRUE(PutJob(api(), key.number, key.job));
            ASSERT_TRUE(Put(api(), name, Text(JobText(key.job.ProgramName)), "Tag"));
            if (key.subkey) {
                ASSERT_TRUE(Put(api(), name + "\\Sub", Text("inner")));
            }
        }
        store().SortJobs(Now());
        EXPECT_EQ(Listed(api()), c.listed);
        for (int number = 1; number <= static_cast<int>(c.listed.size()); ++number) {
            EXPECT_EQ(Value(api(), JobKeyName(number), "Tag"), Text(c.listed[number - 1])) << number;
        }
        EXPECT_EQ(KeyText(api(), "Job4"), c.job4);
        for (const Slot& key : c.keys) {
            if (key.subkey) {
                EXPECT_EQ(Value(api(), JobKeyName(key.number) + "\\Sub"), Text("inner"));
            }
        }
        EXPECT_FALSE(KeyExists(api(), reorder::kCopyKeyName));
        for (const Slot& key : c.keys) {
            if (key.subkey) {
                ASSERT_TRUE(Remove(api(), JobKeyName(key.number) + "\\Sub"));
            }
        }
        store().DeleteAllJobs();
    }
}

// The safety copy is a stored format: a wizard killed mid-way leaves it for the next run.
TEST_P(ScheduleJobStoreContract, AnInterruptedReorderIsFinishedByTheNextOperation) {
    // A, B, a key with a note and no record, and a past job; the copy orders them B, A, the note.
    ASSERT_TRUE(PutJob(api(), 1, JobIn("A", 20)));
    ASSERT_TRUE(Put(api(), "Job1", Text("a"), "Tag"));
    ASSERT_TRUE(PutJob(api(), 2, JobIn("B", 10)));
    ASSERT_TRUE(Put(api(), "Job2", Text("b"), "Tag"));
    ASSERT_TRUE(Put(api(), "Job3", Text("n"), "Note"));
    ASSERT_TRUE(PutJob(api(), 4, Job("Past", 10, 0, -10)));
    const KeyValues a{{"", Record(JobIn("A", 20))}, {"Tag", Text("a")}};
    const KeyValues b{{"", Record(JobIn("B", 10))}, {"Tag", Text("b")}};
    const KeyValues note{{"Note", Text("n")}};
    reg::Key list = reg::kNoKey;
    ASSERT_EQ(api().CreateKey(reg::kCurrentUser, ListPath(), kListKeyAccess, &list, nullptr), reg::kSuccess);
    const bool written = reorder::WriteCopy(
        api(), list, {b, a, note},
        {{true, a}, {true, b}, {true, note}, {true, RecordOnly(Job("Past", 10, 0, -10))}, {}});
    api().CloseKey(list);
    ASSERT_TRUE(written);
    // Cut short while Job1 was being rewritten: its record is B's, its tag still A's; A is nowhere.
    ASSERT_TRUE(PutJob(api(), 1, JobIn("B", 10)));

    EXPECT_EQ(store().GetJobCount(), 3);
    EXPECT_EQ(KeyText(api(), "Job1"), (Names{"B", "Tag=b"}));
    EXPECT_EQ(KeyText(api(), "Job2"), (Names{"A", "Tag=a"}));
    EXPECT_EQ(KeyText(api(), "Job3"), Names{"Note=n"});
    EXPECT_FALSE(KeyExists(api(), "Job4"));
    EXPECT_FALSE(KeyExists(api(), reorder::kCopyKeyName));
    Finish(JobIn("C", 30));
    EXPECT_EQ(Listed(api()), (Names{"B", "A", "C", "<none>"}));
    EXPECT_EQ(KeyText(api(), "Job4"), Names{"Note=n"});
}

// A copy made over C, A, then a job B that the recorder appended while the re-order stood
// interrupted: before the overwrite began, or after Job1 was overwritten.
TEST_P(ScheduleJobStoreContract, AnInterruptedReorderKeepsAJobTheRecorderAddedSince) {
    for (bool overwritten : {false, true}) {
        SCOPED_TRACE(overwritten ? "Job1 overwritten" : "nothing overwritten");
        ASSERT_TRUE(PutJob(api(), 1, JobIn("C", 30)));
        ASSERT_TRUE(PutJob(api(), 2, JobIn("A", 10)));
        reg::Key list = reg::kNoKey;
        ASSERT_EQ(api().CreateKey(reg::kCurrentUser, ListPath(), kListKeyAccess, &list, nullptr),
                  reg::kSuccess);
        const bool written =
            reorder::WriteCopy(api(), list, {RecordOnly(JobIn("A", 10)), RecordOnly(JobIn("C", 30))},
                               {{true, RecordOnly(JobIn("C", 30))}, {true, RecordOnly(JobIn("A", 10))}, {}});
        ASSERT_TRUE(written);
        if (overwritten) {
            ASSERT_TRUE(PutJob(api(), 1, JobIn("A", 10)));
        } else {
            reg::Key copy = reg::kNoKey;
            ASSERT_EQ(api().OpenKey(list, reorder::kCopyKeyName, reg::kWrite, &copy), reg::kSuccess);
            EXPECT_EQ(api().DeleteValue(copy, "Started"), reg::kSuccess);
            api().CloseKey(copy);
        }
        api().CloseKey(list);
        ASSERT_TRUE(PutJob(api(), 3, JobIn("B", 20)));

        EXPECT_EQ(store().GetJobCount(), 3);
        EXPECT_EQ(Listed(api()), overwritten ? (Names{"A", "C", "B"}) : (Names{"C", "A", "B"}));
        EXPECT_FALSE(KeyExists(api(), reorder::kCopyKeyName));
        Finish(JobIn("E", 50));
        EXPECT_EQ(Listed(api()), (Names{"A", "B", "C", "E"}));
        store().DeleteAllJobs();
    }
}

// A copy without its contents was cut short before any job key changed, and contents that are no
// copy cannot be finished from: either goes, the list stays as it is, and later operations work as if
// it had never been.
TEST_P(ScheduleJobStoreContract, AnIncompleteCopyIsDiscardedAndTheListLeftAsItIs) {
    const std::string copy = reorder::kCopyKeyName;
    std::vector<std::uint8_t> cutShort = EncodeCopyContents({RecordOnly(JobIn("X", 1))}, {});
    cutShort.pop_back();
    const struct Case {
        const char* what;
        std::optional<RawValue> mark;
    } cases[] = {
        {"no contents", std::nullopt},
        {"the mark of an older copy", RawValue{reg::kTypeBinary, {2, 0, 0, 0}}},
        {"contents cut short", RawValue{reg::kTypeBinary, cutShort}},
        {"contents that are no binary", RawValue{reg::kTypeString, EncodeCopyContents({}, {})}},
        {"contents of more than 30 jobs",
         RawValue{reg::kTypeBinary, EncodeCopyContents(reorder::Slots(31), {})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PutJob(api(), 1, JobIn("B", 20)));
        ASSERT_TRUE(PutJob(api(), 2, JobIn("A", 10)));
        ASSERT_TRUE(Put(api(), copy, Record(JobIn("X", 1)), "Job1"));
        if (c.mark) {
            ASSERT_TRUE(Put(api(), copy, c.mark, "Complete"));
        }

        std::string name;
        EXPECT_TRUE(store().GetJobName(1, name));
        EXPECT_EQ(Listed(api()), (Names{"B", "A"}));
        EXPECT_FALSE(KeyExists(api(), copy));
        Finish(JobIn("C", 30));
        EXPECT_EQ(Listed(api()), (Names{"A", "B", "C"}));
        store().DeleteAllJobs();
    }
}

}  // namespace job_store_contract
