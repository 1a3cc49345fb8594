/*
 * Builds a job key's name from its number: 7 gives Job7.
 */
#include "store/job_list_keys.h"

std::string JobKeyName(long long number) {
    return "Job" + std::to_string(number);
}
