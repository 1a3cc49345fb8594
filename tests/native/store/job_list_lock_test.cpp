// The job list's lock as the store takes it: a second Finish waits for the first, one that cannot
// have the lock changes nothing, and an append whose key another program has just taken goes behind it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "registry/memory_registry.h"
#include "store/job_list_lock.h"
#include "store/schedule_job_store.h"
#include "support/busy_lock.h"
#include "support/hooked_registry.h"
#include "support/job_list_registry.h"

namespace {

using namespace job_list_test;
using Names = std::vector<std::string>;

// The lock of one process's threads, standing in for the session's named mutex.
class ThreadLock : public JobListLock {
public:
    Wait Acquire() override {
        ++waiting;
        const bool had = mutex_.try_lock_for(std::chrono::seconds(10));
        --waiting;
        return had ? Wait::Acquired : Wait::TimedOut;
    }
    void Release() override { mutex_.unlock(); }

    std::atomic<int> waiting{0};

private:
    std::recursive_timed_mutex mutex_;
};

using Unavailable = BusyJobListLock;

AddJobResult Finish(ScheduleJobStore& store, const ScheduleJob& job) {
    const AddJobResult added = store.AddJob(job);
    store.SortJobs(Now());
    return added;
}

// Twenty stored jobs, listed against their order: S<m> starts in m minutes.
Names SeedTwenty(reg::MemoryRegistry& r) {
    Names ordered;
    for (int i = 0; i < 20; ++i) {
        const int minutes = 10 + ((i * 7) % 20) * 30;
        PutJob(r, i + 1, JobIn("S" + std::to_string(minutes), minutes));
    }
    for (int k = 0; k < 20; ++k)
        ordered.push_back("S" + std::to_string(10 + k * 30));
    return ordered;
}

Names Inserted(Names names, const std::string& name, std::size_t at) {
    names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), name);
    return names;
}

TEST(JobListLock, ASecondFinishWaitsUntilTheFirstHasReorderedTheList) {
    reg::MemoryRegistry r;
    const Names stored = SeedTwenty(r);
    ThreadLock lock;

    // The first Finish stops half way through overwriting the list, its safety copy in place: the
    // moment at which a second one that went ahead would take the copy for an interrupted re-order.
    std::mutex m;
    std::condition_variable cv;
    bool paused = false, resume = false;
    HookedRegistry first(r, [&](const std::string& op, const std::string& path, const std::string&) {
        if (op != "SetValue" || path.rfind(ListPath("Job"), 0) != 0 || paused ||
            !r.KeyExists(reg::kCurrentUser, ListPath("Pending")))
            return;
        std::unique_lock<std::mutex> held(m);
        paused = true;
        cv.notify_all();
        cv.wait(held, [&] { return resume; });
    });
    HookedRegistry second(r, [](const std::string&, const std::string&, const std::string&) {});
    ScheduleJobStore a(first, lock), b(second, lock);

    AddJobResult addedA{}, addedB{};
    std::thread ta([&] { addedA = Finish(a, JobIn("A", 95)); });
    {
        std::unique_lock<std::mutex> held(m);
        ASSERT_TRUE(cv.wait_for(held, std::chrono::seconds(10), [&] { return paused; }));
    }
    std::atomic<bool> doneB{false};
    std::thread tb([&] {
        addedB = Finish(b, JobIn("B", 455));
        doneB = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (lock.waiting == 0 && !doneB && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(lock.waiting, 1);
    EXPECT_EQ(second.calls, 0) << "the second Finish touched the list while the first re-ordered it";
    {
        std::lock_guard<std::mutex> held(m);
        resume = true;
    }
    cv.notify_all();
    ta.join();
    tb.join();

    EXPECT_EQ(addedA, AddJobResult::Stored);
    EXPECT_EQ(addedB, AddJobResult::Stored);
    EXPECT_EQ(Listed(r), Inserted(Inserted(stored, "A", 3), "B", 16));
    EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, ListPath("Pending")));
    EXPECT_EQ(r.OpenHandleCount(), 0u);
}

TEST(JobListLock, AnOperationThatCannotHaveTheLockChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(ScheduleJobStore&)> run;
    } cases[] = {
        {"AddJob", [](ScheduleJobStore& s) { EXPECT_EQ(s.AddJob(JobIn("New", 5)), AddJobResult::ListBusy); }},
        {"SortJobs", [](ScheduleJobStore& s) { s.SortJobs(Now()); }},
        {"DeleteAllJobs", [](ScheduleJobStore& s) { s.DeleteAllJobs(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reg::MemoryRegistry r;
        SeedTwenty(r);
        const Names before = Listed(r);
        Unavailable lock;
        ScheduleJobStore store(r, lock);
        r.ResetOperationCount();
        c.run(store);
        EXPECT_EQ(r.OperationCount(), 0u);
        EXPECT_EQ(Listed(r), before);
    }
}

// The recorder does not take the lock: it may create the key that the append was about to take.
TEST(JobListLock, AnAppendWhoseKeyWasJustTakenGoesBehindItUpToJob30) {
    struct Case {
        const char* what;
        int stored;
        AddJobResult result;
        Names tail;  // the list's last keys afterwards
    } cases[] = {
        {"room behind it", 20, AddJobResult::Stored, {"S19", "Recorder's", "New"}},
        {"it took Job30", 29, AddJobResult::ListFull, {"S28", "Recorder's"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reg::MemoryRegistry r;
        for (int n = 1; n <= c.stored; ++n)
            PutJob(r, n, JobIn("S" + std::to_string(n - 1), 1));
        const std::string taken = ListPath(JobKeyName(c.stored + 1));
        HookedRegistry quicker(r, [&](const std::string& op, const std::string& path, const std::string&) {
            if (op == "CreateKey" && path == taken &&
                !r.KeyExists(reg::kCurrentUser, taken))
                PutJob(r, c.stored + 1, JobIn("Recorder's", 1));
        });
        ScheduleJobStore store(quicker);
        EXPECT_EQ(store.AddJob(JobIn("New", 1)), c.result);
        const Names listed = Listed(r);
        ASSERT_GE(listed.size(), c.tail.size());
        EXPECT_EQ(Names(listed.end() - static_cast<std::ptrdiff_t>(c.tail.size()), listed.end()), c.tail);
        EXPECT_EQ(listed.size(), static_cast<std::size_t>(c.stored) + c.tail.size() - 1);
    }
}

}  // namespace
