// Prints the recorder's schedule job list (below HKEY_CURRENT_USER) as text.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "store/product_key.h"
#include "store/schedule_fields.h"
#include "store/schedule_job.h"

namespace {

// Codes 0 to 9 are decided here, with weekdays counted from Sunday, so 1 gives "every Sunday" and
// 7 "every Saturday". Other codes, negative ones included, go through DayOfStoredCode, and if the
// day it gives lies outside 1 to kDayCount, the raw number is printed so that an unexpected value
// stays visible.
std::string DateCodeText(std::int32_t code) {
    static const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    if (code == 0) return "every day";
    if (code >= 1 && code <= 7) return std::string("every ") + kWeekdays[code - 1];
    if (code == 8) return "daily, weekend moved to Monday";
    if (code == 9) return "daily, Sunday moved to Monday";
    const std::int64_t day = schedule_fields::DayOfStoredCode(code);
    if (day >= 1 && day <= schedule_fields::kDayCount) return "monthly on day " + std::to_string(day);
    return "code " + std::to_string(code);
}

}  // namespace

int main() {
    const char* list = kScheduleJobListPath;
    HKEY listKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, list, 0, KEY_READ, &listKey) != ERROR_SUCCESS) {
        std::printf("No job list (HKCU\\%s does not exist).\n", list);
        return 0;
    }
    int count = 0;
    // The walk relies on job keys numbered from 1 without a gap: with Job1, Job2 and Job4 present
    // it ends at Job3.
    for (int n = 1;; ++n) {
        const std::string name = "Job" + std::to_string(n);
        HKEY jobKey = nullptr;
        if (::RegOpenKeyExA(listKey, name.c_str(), 0, KEY_QUERY_VALUE, &jobKey) != ERROR_SUCCESS) break;
        // Counted before the record is checked, so a list holding only malformed records is not
        // reported as empty.
        ++count;
        JobBytes bytes{};
        // On input size is the buffer's capacity, on return the length of the stored value. A
        // value too long for the buffer fails with ERROR_MORE_DATA and its real length, which the
        // message below shows.
        DWORD type = 0, size = bytes.size();
        const LONG rc = ::RegQueryValueExA(jobKey, nullptr, nullptr, &type, bytes.data(), &size);
        ::RegCloseKey(jobKey);
        // FromBytes is reached only with a binary value of exactly one record's length.
        if (rc != ERROR_SUCCESS || type != REG_BINARY || size != kJobRecordSize) {
            std::printf("%s: not a job record (status %ld, type %lu, %lu bytes)\n", name.c_str(), rc,
                        static_cast<unsigned long>(type), static_cast<unsigned long>(size));
            continue;
        }
        const ScheduleJob job = FromBytes(bytes);
        std::printf("%s: channel %d, \"%s\", %02d:%02d-%02d:%02d, %s, %s\n", name.c_str(), job.Channel,
                    JobText(job.ProgramName).c_str(), job.StartHour, job.StartMinute, job.EndHour, job.EndMinute,
                    DateCodeText(job.DateCode).c_str(), job.EnableMode == 0 ? "enabled" : "disabled");
        std::printf("      file %s\n      profile %s / %s\n", JobText(job.OutputPath).c_str(),
                    JobText(job.ProfileClass).c_str(), JobText(job.ProfileName).c_str());
    }
    ::RegCloseKey(listKey);
    if (count == 0) std::printf("The job list is empty.\n");
    return 0;
}
