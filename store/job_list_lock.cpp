/*
 * Provides a lock that is had at once, and the session lock's name.
 */
#include "store/job_list_lock.h"

#include <algorithm>

#include "store/product_key.h"

namespace {

class Unlocked : public JobListLock {
public:
    Wait Acquire() override { return Wait::Acquired; }
    void Release() override {}
};

}  // namespace

JobListLock& NoJobListLock() {
    static Unlocked lock;
    return lock;
}

std::string JobListLockName() {
    std::string name = std::string("zrvxipg ") + kScheduleJobListPath;
    // Done before the prefix is added, whose own backslash must stay.
    std::replace(name.begin(), name.end(), '\\', '/');
    return "Local\\" + name;
}
