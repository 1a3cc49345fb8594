#include "store/job_list_keys.h"

const char kScheduleJobListPath[] = "Software\\Halvane\\Zorvix II\\ScheduleJobList";

std::string JobKeyName(long long number) {
    return "Job" + std::to_string(number);
}
