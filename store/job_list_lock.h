// One operation on the job list at a time across the wizards of the user's session: several wizards
// that finish at once would otherwise re-order the list over each other and lose jobs. The recorder
// does not take the lock; the re-order's recovery keeps what it changes meanwhile.
#pragma once

#include <string>

class JobListLock {
public:
    enum class Wait {
        Acquired,
        TakenOver,  // its holder died holding it, perhaps half way through a re-order
        TimedOut,   // another holder kept it past the bound, or it could not be had at all
    };

    virtual ~JobListLock() = default;
    // Waits, bounded, for the list. The holder may acquire it again; each acquisition that did not
    // time out is released once.
    virtual Wait Acquire() = 0;
    virtual void Release() = 0;
};

// For a process that is alone with the list: never waits.
JobListLock& NoJobListLock();

// Holds the lock for a scope when it could be had.
class JobListLockScope {
public:
    explicit JobListLockScope(JobListLock& lock) : lock_(lock), wait_(lock.Acquire()) {}
    ~JobListLockScope() {
        if (Held())
            lock_.Release();
    }
    JobListLockScope(const JobListLockScope&) = delete;
    JobListLockScope& operator=(const JobListLockScope&) = delete;

    bool Held() const { return wait_ != JobListLock::Wait::TimedOut; }

private:
    JobListLock& lock_;
    JobListLock::Wait wait_;
};

// The name of the session's lock, the same for every version of the wizard: taken from the list's
// registry path, whose backslashes an object name cannot hold below its namespace.
std::string JobListLockName();
