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

// The safety copy is a stored format: a wizard killed mid-way leaves it for the next run.
TEST_P(ScheduleJobStoreContract, AnInterruptedReorderIsFinishedByTheNextOperation) {
    const std::string copy = reorder::kCopyKeyName;
    const RawValue mark3{reg::kTypeBinary, {3, 0, 0, 0}};
    // Cut short after Job1 was overwritten: B is listed twice, A not at all; Job3 has no record and
    // keeps none.
    ASSERT_TRUE(PutJob(api(), 1, JobIn("B", 20)));
    ASSERT_TRUE(PutJob(api(), 2, JobIn("B", 20)));
    ASSERT_TRUE(Put(api(), "Job3", std::nullopt));
    ASSERT_TRUE(PutJob(api(), 4, JobIn("Dropped", 50)));
    ASSERT_TRUE(Put(api(), copy, Record(JobIn("B", 20)), "Job1"));
    ASSERT_TRUE(Put(api(), copy, Record(JobIn("A", 10)), "Job2"));
    ASSERT_TRUE(Put(api(), copy, mark3, "Complete"));

    EXPECT_EQ(store().GetJobCount(), 3);
    EXPECT_EQ(Listed(api()), (Names{"B", "A", "<none>"}));
    EXPECT_FALSE(KeyExists(api(), "Job4"));
    EXPECT_FALSE(KeyExists(api(), copy));
    Finish(JobIn("C", 30));
    EXPECT_EQ(Listed(api()), (Names{"A", "B", "C", "<none>"}));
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
            reorder::WriteCopy(api(), list, {Record(JobIn("A", 10)), Record(JobIn("C", 30))},
                               {{true, Record(JobIn("C", 30))}, {true, Record(JobIn("A", 10))}, {}});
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

// A copy without a readable mark was cut short before any job key changed: it goes, the list stays
// as it is, and later operations work as if it had never been.
TEST_P(ScheduleJobStoreContract, AnIncompleteCopyIsDiscardedAndTheListLeftAsItIs) {
    const std::string copy = reorder::kCopyKeyName;
    const struct Case {
        const char* what;
        std::optional<RawValue> mark;
    } cases[] = {
        {"no mark", std::nullopt},
        {"a mark one byte short", RawValue{reg::kTypeBinary, {1, 0, 0}}},
        {"a mark one byte long", RawValue{reg::kTypeBinary, {1, 0, 0, 0, 0}}},
        {"a mark that is no binary", RawValue{reg::kTypeString, {1, 0, 0, 0}}},
        {"a mark of more than 30 jobs", RawValue{reg::kTypeBinary, {31, 0, 0, 0}}},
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
