// The job list as the pages count it, read from the registry and the list of jobs stored once.
#pragma once

#include "base/local_time.h"
#include "registry/registry_api.h"
#include "store/jobs_that_stay.h"

// Changes nothing. The list of jobs stored once is read only when the job list holds a job it can name.
JobsAfterFinish ReadJobsThatStay(reg::RegistryApi& api, const LocalTime& now);
