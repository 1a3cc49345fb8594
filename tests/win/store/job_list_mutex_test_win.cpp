// The session's job list lock as a named mutex: held by another thread it makes a wait run out,
// left by a thread that ended holding it it is taken over, the holder may take it again, and a name
// that another kind of object has taken is a lock that cannot be had.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "store/job_list_mutex_win.h"

namespace {

constexpr DWORD kShortWaitMs = 200;

std::string TestName(const char* what) {
    return "Local\\zrvxipg-test-" + std::to_string(GetCurrentProcessId()) + "-" + what;
}

// Acquire on a thread of its own, as another wizard would.
JobListLock::Wait AcquireElsewhere(JobListMutex& lock, bool release) {
    JobListLock::Wait wait{};
    std::thread([&] {
        wait = lock.Acquire();
        if (release && wait != JobListLock::Wait::TimedOut)
            lock.Release();
    }).join();
    return wait;
}

TEST(JobListMutex, WaitsForItsHolderTakesOverAnAbandonedOneAndLetsItsHolderIn) {
    const std::string name = TestName("holder");
    JobListMutex mine(name, kShortWaitMs), other(name, kShortWaitMs);

    EXPECT_EQ(mine.Acquire(), JobListLock::Wait::Acquired);
    EXPECT_EQ(mine.Acquire(), JobListLock::Wait::Acquired);  // the store's operations inside a Finish
    mine.Release();
    EXPECT_EQ(AcquireElsewhere(other, true), JobListLock::Wait::TimedOut) << "released once of twice";
    mine.Release();
    EXPECT_EQ(AcquireElsewhere(other, true), JobListLock::Wait::Acquired);

    // A thread that ends holding it leaves it abandoned, as a killed wizard does.
    EXPECT_EQ(AcquireElsewhere(other, false), JobListLock::Wait::Acquired);
    EXPECT_EQ(mine.Acquire(), JobListLock::Wait::TakenOver);
    mine.Release();
}

TEST(JobListMutex, ANameTakenByAnotherKindOfObjectIsALockThatCannotBeHad) {
    const std::string name = TestName("event");
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_NE(event, nullptr);
    JobListMutex lock(name, kShortWaitMs);
    EXPECT_EQ(lock.Acquire(), JobListLock::Wait::TimedOut);
    CloseHandle(event);
}

}  // namespace
