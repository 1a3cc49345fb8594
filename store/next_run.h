// Seconds from now to a job's next start, by its start time and its DateCode.
#pragma once

#include <cstdint>

#include "base/local_time.h"
#include "store/schedule_job.h"

// Days in a month (0 = January) of a full year; February has 29 in leap years.
int DaysInMonth(int month, int year);

// Computed in 64 bits and clamped into the signed 32-bit range, so that a record with any hours,
// minutes or code keeps the sign that the ordering drops it by. Daylight saving is ignored.
std::int32_t SecondsToNextRun(const ScheduleJob& job, const LocalTime& now);
