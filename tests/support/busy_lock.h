// A job list lock that another process holds for good: every wait for it times out.
#pragma once

#include <gtest/gtest.h>

#include "store/job_list_lock.h"

class BusyJobListLock : public JobListLock {
public:
    Wait Acquire() override { return Wait::TimedOut; }
    void Release() override { ADD_FAILURE() << "released a lock it never had"; }
};
