// Several jobs stored in one Finish (AddJobs) on the in-memory backend: the same keys and bytes as an
// AddJob per job, one pass over the list, a stop at the first job that cannot be written, and each new
// job whole or absent whatever registry step the process is killed at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "registry/memory_registry.h"
#include "store/job_list_lock.h"
#include "store/reorder_copy.h"
#include "store/schedule_job_store.h"
#include "support/busy_lock.h"
#include "support/hooked_registry.h"
#include "support/job_list_registry.h"
#include "support/minute_jobs.h"

namespace {

using namespace job_list_test;
using Names = std::vector<std::string>;
using Jobs = std::vector<ScheduleJob>;

// A lock that is always had and tells how often and how deep it was taken.
class CountingLock : public JobListLock {
public:
    Wait Acquire() override {
        ++acquisitions;
        ++depth;
        return Wait::Acquired;
    }
    void Release() override { --depth; }

    int acquisitions = 0;
    int depth = 0;
};

// Everything below the list key: each key by name (case folded) with all its values.
std::map<std::string, Names> Dump(reg::MemoryRegistry& r) {
    std::map<std::string, Names> keys;
    for (std::string name : r.SubKeyNames(reg::kCurrentUser, ListPath())) {
        Names text = KeyText(r, name);
        for (const std::string& sub : r.SubKeyNames(reg::kCurrentUser, ListPath(name)))
            text.push_back("subkey " + sub);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        keys[name] = text;
    }
    return keys;
}

// Lists to store three jobs in: keys that another program took behind the list, the empty key of an
// append cut short, room for two of the three, and none.
const struct StartList {
    const char* what;
    void (*seed)(reg::MemoryRegistry&);
} kStartLists[] = {
    {"an empty list", [](reg::MemoryRegistry&) {}},
    {"10 jobs", [](reg::MemoryRegistry& r) { Seed(r, StoredMinutes(10)); }},
    {"10 jobs, Job12 and Job14 taken by another program",
     [](reg::MemoryRegistry& r) {
         Seed(r, StoredMinutes(10));
         PutJob(r, 12, At(1000));
         PutJob(r, 14, At(1001));
     }},
    {"10 jobs and an append cut short",
     [](reg::MemoryRegistry& r) {
         Seed(r, StoredMinutes(10));
         r.PutKey(reg::kCurrentUser, ListPath("Job11"));
     }},
    {"28 jobs", [](reg::MemoryRegistry& r) { Seed(r, StoredMinutes(28)); }},
    {"30 jobs", [](reg::MemoryRegistry& r) { Seed(r, StoredMinutes(30)); }},
};

TEST(AddJobs, WritesTheKeysAndBytesThatAnAddJobPerJobWrites) {
    const Jobs jobs = AtEach({12, 3, 77});
    for (const StartList& list : kStartLists) {
        SCOPED_TRACE(list.what);
        reg::MemoryRegistry one, each;
        list.seed(one);
        list.seed(each);

        const AddJobsResult together = ScheduleJobStore(one).AddJobs(jobs);
        AddJobsResult apart;
        {
            ScheduleJobStore store(each);
            for (const ScheduleJob& job : jobs) {
                apart.refused = store.AddJob(job);
                if (apart.refused != AddJobResult::Stored)
                    break;
                ++apart.stored;
            }
        }
        EXPECT_EQ(together.stored, apart.stored);
        EXPECT_EQ(together.refused, apart.refused);
        EXPECT_EQ(Dump(one), Dump(each));
        EXPECT_EQ(one.OpenHandleCount(), 0u);
    }
}

TEST(AddJobs, AppendsInOrderUnderOneLockAndOnePassOverTheList) {
    reg::MemoryRegistry r;
    Seed(r, StoredMinutes(10));
    std::map<std::string, int> calls;  // "op path"
    HookedRegistry hooked(r, [&](const std::string& op, const std::string& path, const std::string&) {
        ++calls[op + " " + path];
    });
    CountingLock lock;
    ScheduleJobStore store(hooked, lock);
    const Jobs jobs = AtEach({12, 3, 77});

    const AddJobsResult result = store.AddJobs(jobs);
    EXPECT_EQ(result.stored, 3u);
    EXPECT_EQ(result.refused, AddJobResult::Stored);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Value(r, JobKeyName(11 + k)), Record(jobs[static_cast<std::size_t>(k)])) << k;
    EXPECT_FALSE(KeyExists(r, "Job14"));

    EXPECT_EQ(lock.acquisitions, 1);
    EXPECT_EQ(lock.depth, 0);
    EXPECT_EQ(calls["CreateKey " + ListPath()], 1) << "the list key is opened once";
    EXPECT_EQ(calls["OpenKey " + ListPath(reorder::kCopyKeyName)], 1) << "one look for a re-order to finish";
    EXPECT_EQ(calls["OpenKey " + ListPath("Job1")], 1) << "the list is counted once";
    EXPECT_EQ(r.OpenHandleCount(), 0u);
}

TEST(AddJobs, TellsHowManyWereStoredAndWhyTheNextWasNot) {
    using Unavailable = BusyJobListLock;
    const struct Case {
        const char* what;
        int stored;
        bool lockBusy;
        std::size_t jobs;
        AddJobsResult want;
    } cases[] = {
        {"room for one of two", 29, false, 2, {1, AddJobResult::ListFull}},
        {"a full list", 30, false, 2, {0, AddJobResult::ListFull}},
        {"room for all", 27, false, 3, {3, AddJobResult::Stored}},
        {"no jobs", 10, false, 0, {0, AddJobResult::Stored}},
        {"the lock busy", 10, true, 2, {0, AddJobResult::ListBusy}},
    };
    const Jobs all = AtEach({2, 4, 6});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reg::MemoryRegistry r;
        Seed(r, StoredMinutes(c.stored));
        Unavailable busy;
        ScheduleJobStore store(r, c.lockBusy ? static_cast<JobListLock&>(busy) : NoJobListLock());
        const Jobs jobs(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.jobs));
        r.ResetOperationCount();

        const AddJobsResult result = store.AddJobs(jobs);
        EXPECT_EQ(result.stored, c.want.stored);
        EXPECT_EQ(result.refused, c.want.refused);
        if (c.want.stored == 0) {
            EXPECT_EQ(r.OperationCount() == 0, c.jobs == 0 || c.lockBusy);
        }
        // The stored ones, in order, right behind the list; nothing after them.
        for (std::size_t k = 0; k < c.want.stored; ++k)
            EXPECT_EQ(Value(r, JobKeyName(c.stored + 1 + static_cast<int>(k))), Record(jobs[k])) << k;
        EXPECT_FALSE(KeyExists(r, JobKeyName(c.stored + 1 + static_cast<int>(c.want.stored))));
        EXPECT_EQ(Listed(r).size(), static_cast<std::size_t>(c.stored) + c.want.stored);
    }
}

// The recorder, which does not take the lock, creates the key that the second job was to have.
TEST(AddJobs, AJobWhoseKeyWasJustTakenGoesBehindItAndTheRestFollow) {
    reg::MemoryRegistry r;
    Seed(r, StoredMinutes(10));
    const std::string taken = ListPath("Job12");
    HookedRegistry quicker(r, [&](const std::string& op, const std::string& path, const std::string&) {
        if (op == "CreateKey" && path == taken && !r.KeyExists(reg::kCurrentUser, taken))
            PutJob(r, 12, At(500));
    });
    const AddJobsResult result = ScheduleJobStore(quicker).AddJobs(AtEach({12, 3, 77}));
    EXPECT_EQ(result.stored, 3u);
    EXPECT_EQ(result.refused, AddJobResult::Stored);
    const Names listed = Listed(r);
    EXPECT_EQ(Names(listed.begin() + 10, listed.end()), (Names{"12", "500", "3", "77"}));
}

// The registry refuses a step of writing the second of three jobs. The first stays whole, the
// second leaves no key (or, when its key cannot be deleted either, an empty one that the next
// Finish clears), the third is not tried; a later Finish stores on as if they had never been.
TEST(AddJobs, StopsAtTheFirstJobItCannotWrite) {
    const std::string second = ListPath("Job12");
    const struct Case {
        const char* what;
        std::vector<std::string> refused;  // "op path" of the calls that fail
        bool emptyKeyLeft;
    } cases[] = {
        {"its key cannot be created", {"CreateKey " + second}, false},
        {"its record cannot be set", {"SetValue " + second}, false},
        {"its record cannot be set nor its key deleted", {"SetValue " + second, "DeleteKey " + second}, true},
    };
    const std::vector<int> stored = StoredMinutes(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reg::MemoryRegistry r;
        Seed(r, stored);
        HookedRegistry refusing(r, [&](const std::string& op, const std::string& path, const std::string&) {
            if (std::find(c.refused.begin(), c.refused.end(), op + " " + path) != c.refused.end())
                r.FailOperation(1, reg::kAccessDenied);
        });
        {
            const AddJobsResult result = ScheduleJobStore(refusing).AddJobs(AtEach({12, 3, 77}));
            EXPECT_EQ(result.stored, 1u);
            EXPECT_EQ(result.refused, AddJobResult::WriteFailed);
        }
        EXPECT_EQ(Value(r, "Job11"), Record(At(12)));
        EXPECT_EQ(KeyText(r, "Job11"), Names{"12"});
        EXPECT_EQ(KeyText(r, "Job12"), c.emptyKeyLeft ? Names{} : Names{"<no key>"});
        EXPECT_FALSE(KeyExists(r, "Job13"));
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(KeyText(r, JobKeyName(static_cast<long long>(i) + 1)),
                      Names{std::to_string(stored[i])});

        ScheduleJobStore store(r);
        store.SortJobs(Now());
        EXPECT_EQ(store.AddJobs(AtEach({1})).stored, 1u);
        store.SortJobs(Now());
        std::vector<int> want = stored;
        want.insert(want.end(), {12, 1});
        std::sort(want.begin(), want.end());
        Names wantNames;
        for (int m : want)
            wantNames.push_back(std::to_string(m));
        EXPECT_EQ(Listed(r), wantNames);
        EXPECT_EQ(r.OpenHandleCount(), 0u);
    }
}

// ---- a kill at any step of a Finish that stores three jobs ----------------------------------------

constexpr int kStored = 27;
const std::vector<int> kNewMinutes = {67, 12, 131};
constexpr int kNextMinutes = 2;  // the next Finish's job: first in the order, so every key moves

// One Finish of the new kind, as the wizard runs it: the lock held over AddJobs and SortJobs.
AddJobsResult Finish(reg::RegistryApi& api, const Jobs& jobs) {
    CountingLock lock;
    const JobListLockScope held(lock);
    ScheduleJobStore store(api, lock);
    const AddJobsResult result = store.AddJobs(jobs);
    store.SortJobs(Now());
    return result;
}

std::uint64_t OperationsOfAFinish(const std::vector<int>& stored, const Jobs& jobs) {
    reg::MemoryRegistry r;
    Seed(r, stored);
    r.ResetOperationCount();
    Finish(r, jobs);
    return r.OperationCount();
}

TEST(AddJobs, AKillAtAnyStepOfAFinishLeavesEachNewJobWholeOrAbsentAndNoOtherChanged) {
    const std::vector<int> stored = StoredMinutes(kStored);
    const Jobs jobs = AtEach(kNewMinutes);
    const std::uint64_t total = OperationsOfAFinish(stored, jobs);
    ASSERT_GT(total, 100u);
    // Every job there may be, by name: each must be listed holding exactly its own record.
    std::map<std::string, ScheduleJob> byName;
    for (int m : stored)
        byName[std::to_string(m)] = At(m);
    for (int m : kNewMinutes)
        byName[std::to_string(m)] = At(m);
    byName[std::to_string(kNextMinutes)] = At(kNextMinutes);

    for (std::uint64_t n = 0; n <= total; ++n) {
        SCOPED_TRACE("killed after " + std::to_string(n) + " of " + std::to_string(total) + " operations");
        reg::MemoryRegistry r;
        Seed(r, stored);
        r.KillAfter(n);
        try {
            Finish(r, jobs);
        } catch (const reg::ProcessKilled&) {
        }
        r.Revive();
        const std::size_t leftOpen = r.OpenHandleCount();  // by the killed process

        const AddJobsResult next = Finish(r, AtEach({kNextMinutes}));

        EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, ListPath(reorder::kCopyKeyName)));
        const Names listed = Listed(r);
        std::map<std::string, int> seen;
        std::vector<int> order;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const std::string key = JobKeyName(static_cast<long long>(i) + 1);
            const auto job = byName.find(listed[i]);
            ASSERT_NE(job, byName.end())
                << key << " holds " << listed[i] << ": " << ::testing::PrintToString(listed);
            EXPECT_EQ(Value(r, key), Record(job->second)) << key;
            EXPECT_EQ(KeyText(r, key), Names{listed[i]}) << key;
            ++seen[listed[i]];
            order.push_back(std::stoi(listed[i]));
        }
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << ::testing::PrintToString(listed);
        for (int m : stored)
            EXPECT_EQ(seen[std::to_string(m)], 1) << m;
        int survivors = 0;
        for (int m : kNewMinutes) {
            EXPECT_LE(seen[std::to_string(m)], 1) << m;
            survivors += seen[std::to_string(m)];
        }
        // Only a list that the three filled turns the next job away.
        const bool full = kStored + survivors == 30;
        EXPECT_EQ(next.refused, full ? AddJobResult::ListFull : AddJobResult::Stored);
        EXPECT_EQ(seen[std::to_string(kNextMinutes)], full ? 0 : 1);
        EXPECT_EQ(listed.size(), static_cast<std::size_t>(kStored + survivors + (full ? 0 : 1)));
        EXPECT_FALSE(KeyExists(r, JobKeyName(static_cast<long long>(listed.size()) + 1)));
        EXPECT_EQ(r.OpenHandleCount(), leftOpen);
        if (HasFailure())
            return;
    }
}

// ---- empty keys at the end of the list ------------------------------------------------------------

// What AddJobs (of C) and SortJobs each make of a list of B and A with more keys behind them: an empty
// key at the end goes, one that holds anything, or an empty one followed by a job, stays.
TEST(AddJobs, AnEmptyKeyThatEndsTheListGoesAndNoOtherKeyIs) {
    const struct Case {
        const char* what;
        void (*extra)(reg::MemoryRegistry&);  // behind Job1 B and Job2 A
        Names afterAdd;
        Names afterSort;
    } cases[] = {
        {"an empty key",
         [](reg::MemoryRegistry& r) { r.PutKey(reg::kCurrentUser, ListPath("Job3")); },
         {"20", "10", "30"},
         {"10", "20"}},
        {"two empty keys",
         [](reg::MemoryRegistry& r) {
             r.PutKey(reg::kCurrentUser, ListPath("Job3"));
             r.PutKey(reg::kCurrentUser, ListPath("Job4"));
         },
         {"20", "10", "30"},
         {"10", "20"}},
        {"a key with a named value only",
         [](reg::MemoryRegistry& r) {
             r.PutValue(reg::kCurrentUser, ListPath("Job3"), "Note", reg::kTypeString, Text("n").bytes);
         },
         {"20", "10", "<none>", "30"},
         {"10", "20", "<none>"}},
        {"a key with a subkey only",
         [](reg::MemoryRegistry& r) { r.PutKey(reg::kCurrentUser, ListPath("Job3\\Sub")); },
         {"20", "10", "<none>", "30"},
         {"10", "20", "<none>"}},
        {"an empty key with a job behind it",
         [](reg::MemoryRegistry& r) {
             r.PutKey(reg::kCurrentUser, ListPath("Job3"));
             PutJob(r, 4, At(40));
         },
         {"20", "10", "<none>", "40", "30"},
         {"10", "20", "40", "<none>"}},
    };
    for (const Case& c : cases) {
        for (bool add : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (add ? ", AddJobs" : ", SortJobs"));
            reg::MemoryRegistry r;
            PutJob(r, 1, At(20));
            PutJob(r, 2, At(10));
            c.extra(r);
            const bool subkey = r.KeyExists(reg::kCurrentUser, ListPath("Job3\\Sub"));
            ScheduleJobStore store(r);
            if (add) {
                EXPECT_EQ(store.AddJobs(AtEach({30})).stored, 1u);
            } else {
                store.SortJobs(Now());
            }
            const Names& want = add ? c.afterAdd : c.afterSort;
            EXPECT_EQ(Listed(r), want);
            EXPECT_FALSE(KeyExists(r, JobKeyName(static_cast<long long>(want.size()) + 1)));
            if (subkey) {
                EXPECT_TRUE(r.KeyExists(reg::kCurrentUser, ListPath("Job3\\Sub")));
            }
        }
    }
}

}  // namespace
