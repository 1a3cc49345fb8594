/*
 * Exercises ReadJobListReadOnly against an in-memory registry. Each test lays out job keys by
 * hand, reads them once and compares program names in list order. Two tests also compare the
 * registry before and after and count open handles, since the read must leave neither changes nor
 * handles behind.
 */
#include "store/job_list_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry/memory_registry.h"
#include "support/job_list_registry.h"

namespace {

using namespace job_list_test;

std::vector<std::string> Names(const std::vector<ScheduleJob>& jobs) {
    std::vector<std::string> names;
    for (const ScheduleJob& job : jobs)
        names.push_back(JobText(job.ProgramName));
    return names;
}

TEST(JobListReader, AnAbsentListIsEmptyAndStaysAbsent) {
    reg::MemoryRegistry r;
    EXPECT_TRUE(ReadJobListReadOnly(r).empty());
    // Not even the topmost key of the path may be created by the read.
    EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, "Software"));
    EXPECT_EQ(r.OpenHandleCount(), 0u);
}

TEST(JobListReader, ReadsTheListAsTheReorderDoesAndChangesNothing) {
    reg::MemoryRegistry r;
    ASSERT_TRUE(PutJob(r, 1, Job("A", 20, 0, 10)));
    // Job2 has no default value and Job4 is one byte too long: both are skipped without ending the
    // list. The missing Job6 does end it, so Job7 is not read.
    ASSERT_TRUE(Put(r, "Job2", std::nullopt));                                     // no default value
    RawValue shortString = Record(Job("B", 20, 0, 10));
    shortString.type = reg::kTypeString;
    shortString.bytes.resize(job_offset::StartHour);  // channel and program name only
    ASSERT_TRUE(Put(r, "Job3", shortString));
    ASSERT_TRUE(Put(r, "Job4", RawValue{reg::kTypeBinary, std::vector<std::uint8_t>(kJobRecordSize + 1, 'x')}));
    ASSERT_TRUE(PutJob(r, 5, Job("C", 21, 0, 10)));
    ASSERT_TRUE(PutJob(r, 7, Job("after the gap", 21, 0, 10)));
    const auto before = Listed(r);

    const std::vector<ScheduleJob> jobs = ReadJobListReadOnly(r);
    EXPECT_EQ(Names(jobs), (std::vector<std::string>{"A", "B", "C"}));
    // The value was cut off before StartHour, so the 20 given to B is gone and 0 is read.
    EXPECT_EQ(jobs[1].StartHour, 0);  // zeros behind the short value, nothing else
    EXPECT_EQ(Listed(r), before);
    EXPECT_EQ(r.OpenHandleCount(), 0u);
}

TEST(JobListReader, ThirtyJobsAtMost) {
    reg::MemoryRegistry r;
    for (int n = 1; n <= 31; ++n)
        ASSERT_TRUE(PutJob(r, n, Job(std::to_string(n), 20, 0, 10)));
    // Job31 exists but is left out; the last name, 30, shows that the surplus is cut from the end.
    const std::vector<ScheduleJob> jobs = ReadJobListReadOnly(r);
    ASSERT_EQ(jobs.size(), 30u);
    EXPECT_EQ(JobText(jobs.back().ProgramName), "30");
}

}  // namespace
