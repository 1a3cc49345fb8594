// A job record with a schedule: day code, start and end, and the fields the clash line names.
#pragma once

#include <cstdint>
#include <string>

#include "store/schedule_job.h"

inline ScheduleJob TimedJob(std::int32_t dateCode, std::int32_t startHour, std::int32_t startMinute,
                            std::int32_t endHour, std::int32_t endMinute, const std::string& name = "",
                            std::int32_t channel = 9, std::int32_t mode = 0) {
    ScheduleJob job;
    job.Channel = channel;
    SetJobText(job.ProgramName, name);
    job.DateCode = dateCode;
    job.StartHour = startHour;
    job.StartMinute = startMinute;
    job.EndHour = endHour;
    job.EndMinute = endMinute;
    job.EnableMode = mode;
    return job;
}
