// One Finish or tidy as one rewrite of the list (ChangeJobs): jobs named by the plan removed, new ones
// stored where an append and a re-order would put them, the room counted without the removed jobs, no
// write for a plan that changes nothing, and, killed at any registry step, every job whole or absent
// and the change done whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "registry/memory_registry.h"
#include "store/reorder_copy.h"
#include "store/schedule_job_store.h"
#include "support/hooked_registry.h"
#include "support/job_list_registry.h"
#include "support/minute_jobs.h"

namespace {

using namespace job_list_test;
using Names = std::vector<std::string>;
using Jobs = std::vector<ScheduleJob>;

// A plan that removes the listed jobs of those names and adds the jobs given.
ListPlan RemoveAndAdd(std::set<std::string> names, Jobs add) {
    return [names, add](const std::vector<std::optional<JobBytes>>& listed) {
        ListChange change;
        for (std::size_t k = 0; k < listed.size(); ++k) {
            if (listed[k] && names.count(JobText(FromBytes(*listed[k]).ProgramName)))
                change.remove.push_back(k);
        }
        change.add = add;
        return change;
    };
}

Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

Names NamesOf(const std::vector<int>& minutes) {
    Names names;
    for (int m : minutes)
        names.push_back(std::to_string(m));
    return names;
}

Names Without(Names names, const std::set<std::string>& gone) {
    names.erase(
        std::remove_if(names.begin(), names.end(), [&](const std::string& n) { return gone.count(n) > 0; }),
        names.end());
    return names;
}

TEST(ChangeJobs, WithoutRemovalsStoresWhatAnAppendAndAReorderStore) {
    // Equal starts show the exchange order, which depends on where the new jobs stand.
    const Jobs add = {At(15), At(3), JobIn("15 again", 15)};
    for (int stored : {0, 10, 28, 30}) {
        SCOPED_TRACE(std::to_string(stored) + " stored");
        reg::MemoryRegistry one, apart;
        Seed(one, StoredMinutes(stored));
        Seed(apart, StoredMinutes(stored));
        const ListChangeResult changed = ScheduleJobStore(one).ChangeJobs(RemoveAndAdd({}, add), Now());
        ScheduleJobStore store(apart);
        const AddJobsResult appended = store.AddJobs(add);
        store.SortJobs(Now());

        EXPECT_TRUE(changed.planned);
        EXPECT_EQ(changed.added.stored, appended.stored);
        EXPECT_EQ(changed.added.refused, appended.refused);
        EXPECT_EQ(Listed(one), Listed(apart));
        for (int n = 1; n <= kMaxScheduleJobs; ++n)
            EXPECT_EQ(Value(one, JobKeyName(n)), Value(apart, JobKeyName(n))) << n;
        EXPECT_FALSE(one.KeyExists(reg::kCurrentUser, ListPath(reorder::kCopyKeyName)));
        EXPECT_EQ(one.OpenHandleCount(), 0u);
    }
}

TEST(ChangeJobs, RemovedJobsMakeRoomForTheNewOnes) {
    // 30 stored, 3 of them to go, 3 new: all three fit.
    reg::MemoryRegistry r;
    const std::vector<int> stored = StoredMinutes(30);
    Seed(r, stored);
    const std::set<std::string> gone = {"5", "75", "150"};
    const ListChangeResult changed =
        ScheduleJobStore(r).ChangeJobs(RemoveAndAdd(gone, {At(2), At(4), At(6)}), Now());

    EXPECT_EQ(changed.added.stored, 3u);
    EXPECT_EQ(changed.added.refused, AddJobResult::Stored);
    EXPECT_EQ(changed.removed.size(), 3u);
    Names want = Without(NamesOf(stored), gone);
    for (const char* n : {"2", "4", "6"})
        want.push_back(n);
    const Names listed = Listed(r);
    EXPECT_EQ(Sorted(listed), Sorted(want));
    std::vector<int> order;
    for (const std::string& n : listed)
        order.push_back(std::stoi(n));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    // One removed, three new: the third does not fit.
    reg::MemoryRegistry full;
    Seed(full, stored);
    const ListChangeResult partly =
        ScheduleJobStore(full).ChangeJobs(RemoveAndAdd({"5"}, {At(2), At(4), At(6)}), Now());
    EXPECT_EQ(partly.added.stored, 1u);
    EXPECT_EQ(partly.added.refused, AddJobResult::ListFull);
    EXPECT_EQ(Listed(full).size(), 30u);
}

TEST(ChangeJobs, RemovesOnlyJobsThatItsRecordTellsAndKeepsTheRest) {
    // A default value that is not a 4124-byte binary record cannot be told by its record: the plan
    // is given nothing for it, and naming it removes nothing. (The short one is read as a record
    // and written back whole; the long one cannot be read and stays as it is.)
    reg::MemoryRegistry r;
    Seed(r, {5, 10});
    Put(r, "Job3", RawValue{reg::kTypeString, {'x', 0}});
    Put(r, "Job4", RawValue{reg::kTypeBinary, std::vector<std::uint8_t>(5000, 1)});
    Put(r, "Job2", Text("kept"), "Note");
    std::vector<std::optional<JobBytes>> seen;
    const ListPlan plan = [&seen](const std::vector<std::optional<JobBytes>>& listed) {
        seen = listed;
        return ListChange{{1, 2, 2, 3, 7}, {}};
    };
    const ListChangeResult changed = ScheduleJobStore(r).ChangeJobs(plan, Now());

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_FALSE(seen[2] || seen[3]);
    EXPECT_EQ(changed.removed, (std::vector<std::size_t>{1}));
    EXPECT_EQ(Listed(r), (Names{"5", "", "<raw:3:5000>"}));
}

TEST(ChangeJobs, APlanThatChangesNothingWritesNothingWhenAskedSo) {
    reg::MemoryRegistry r;
    Seed(r, {50, 5, 10});  // out of order, so that a re-order would write
    std::map<std::string, int> calls;
    HookedRegistry hooked(
        r, [&](const std::string& op, const std::string&, const std::string&) { ++calls[op]; });
    const ListChangeResult changed = ScheduleJobStore(hooked).ChangeJobs(RemoveAndAdd({}, {}), Now(), true);

    EXPECT_TRUE(changed.planned);
    for (const char* write : {"SetValue", "DeleteValue", "DeleteKey"})
        EXPECT_EQ(calls[write], 0) << write;
    EXPECT_EQ(Listed(r), (Names{"50", "5", "10"}));

    // Without the flag, the list is re-ordered as SortJobs does.
    ScheduleJobStore(r).ChangeJobs(RemoveAndAdd({}, {}), Now());
    EXPECT_EQ(Listed(r), (Names{"5", "10", "50"}));
}

// Killed at every registry step, then the next wizard's operation: every job is whole, the removed
// jobs are gone together with the new ones stored, or nothing changed; no other job is lost or doubled.
void KillAtEveryStep(const std::vector<int>& stored, const std::set<std::string>& gone, const Jobs& add) {
    std::uint64_t total = 0;
    {
        reg::MemoryRegistry r;
        Seed(r, stored);
        r.ResetOperationCount();
        ScheduleJobStore(r).ChangeJobs(RemoveAndAdd(gone, add), Now());
        total = r.OperationCount();
    }
    Names addedNames;
    for (const ScheduleJob& job : add)
        addedNames.push_back(JobText(job.ProgramName));
    Names after = Without(NamesOf(stored), gone);
    after.insert(after.end(), addedNames.begin(), addedNames.end());
    const Names before = Sorted(NamesOf(stored));
    after = Sorted(after);
    std::map<std::string, ScheduleJob> byName;
    for (int m : stored)
        byName[std::to_string(m)] = At(m);
    for (const ScheduleJob& job : add)
        byName[JobText(job.ProgramName)] = job;

    int whole = 0;
    for (std::uint64_t n = 0; n <= total; ++n) {
        SCOPED_TRACE("killed after " + std::to_string(n) + " of " + std::to_string(total) + " operations");
        reg::MemoryRegistry r;
        Seed(r, stored);
        r.KillAfter(n);
        try {
            ScheduleJobStore(r).ChangeJobs(RemoveAndAdd(gone, add), Now());
        } catch (const reg::ProcessKilled&) {
        }
        r.Revive();
        ScheduleJobStore(r).SortJobs(Now());

        EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, ListPath(reorder::kCopyKeyName)));
        const Names listed = Listed(r);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const std::string key = JobKeyName(static_cast<long long>(i) + 1);
            const auto job = byName.find(listed[i]);
            ASSERT_NE(job, byName.end()) << key << " holds " << listed[i];
            EXPECT_EQ(KeyText(r, key), Names{listed[i]}) << key;
            EXPECT_EQ(Value(r, key), Record(job->second)) << key;
        }
        const Names now = Sorted(listed);
        EXPECT_TRUE(now == before || now == after) << ::testing::PrintToString(listed);
        whole += now == after;
    }
    // The last steps only tidy up behind a change that is whole.
    EXPECT_GT(whole, 0);
}

TEST(ChangeJobs, AFinishKilledAtAnyStepRemovesAndAddsAllOrNothing) {
    // 28 stored, 2 of them over, 1 new.
    KillAtEveryStep(StoredMinutes(28), {"10", "95"}, {At(7)});
}

TEST(ChangeJobs, ATidyKilledAtAnyStepRemovesAllOrNothing) {
    KillAtEveryStep(StoredMinutes(30), {"5", "60", "150"}, {});
}

}  // namespace
