// Names of the schedule job list below HKEY_CURRENT_USER.
#pragma once

#include <cstdint>
#include <string>

#include "registry/registry_api.h"
#include "store/product_key.h"

constexpr int kMaxScheduleJobs = 30;  // Job1 to Job30

// The list key and the keys below it are opened with write and enumerate access, and a job key
// that is read with query access too.
constexpr std::uint32_t kListKeyAccess = reg::kWrite | reg::kEnumerateSubKeys;
constexpr std::uint32_t kJobKeyAccess = kListKeyAccess | reg::kQueryValue;

// "Job<number>", numbered from 1.
std::string JobKeyName(long long number);
