// The order a Finish of several programs leaves the job list in. The re-order's exchange pass does
// not keep equal next starts in their listed order, so the order of two programs with the same start
// depends on the list that the pass starts from: one re-order of the stored jobs and all the new ones
// orders them otherwise than a re-order after each job would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/finish_plan.h"
#include "registry/memory_registry.h"
#include "schedule/repeat_choice.h"
#include "schedule/several_programs.h"
#include "store/once_jobs.h"
#include "store/schedule_job_store.h"
#include "support/job_list_registry.h"

namespace {

using namespace job_list_test;
using Names = std::vector<std::string>;

// A program of a list export on Wednesday 15 May 2024 (Now() is 10:00 that day).
EntrySelections Program(const std::string& name, int channel, int hour, int minute) {
    EntrySelections p;
    p.opened = true;
    p.hasStation = p.hasDay = p.hasStartTime = p.hasEndTime = p.hasProgramName = true;
    p.station = name;
    p.channelMapRead = true;
    p.channel = channel;
    p.day = 14;
    p.startHour = hour;
    p.startMinute = minute;
    p.endHour = hour + 1;
    p.endMinute = minute;
    p.programName = name;
    p.guideDate = GuideDate{2024, 5, 15};
    return p;
}

// The jobs as the wizard hands them over after Finish: each as the guide gives it, stored once.
std::vector<JobToStore> JobsOf(const std::vector<EntrySelections>& programs) {
    std::vector<JobToStore> jobs;
    for (const EntrySelections& p : programs) {
        const ScheduleJob job = JobAsGuideGives(p, "C:\\Rec");
        jobs.push_back(JobToStore{job, OnceOverMoment(Repeat::Once, job, p.guideDate, Now()), p, {}});
    }
    return jobs;
}

TEST(SeveralFinishOrder, OneReorderOfTheStoredJobsAndAllTheNewOnes) {
    // In file order: two programs at noon on channels 10 and 23, then one at 10:30. Stored: a daily
    // job at 22:00. The pass over Late Film, Nine, Sports One, Breakfast swaps Breakfast to the front
    // and leaves the two at noon as they are; after each job the pass would have swapped Sports One
    // ahead of Nine on the way to Breakfast, Sports One, Nine, Late Film.
    reg::MemoryRegistry r;
    PutJob(r, 1, Job("Late Film", 22, 0, 0));
    ScheduleJobStore store(r);
    const std::vector<JobToStore> jobs =
        JobsOf({Program("Nine at noon", 8, 12, 0), Program("Sports One at noon", 21, 12, 0),
                Program("Breakfast", 38, 10, 30)});
    ASSERT_EQ(jobs[0].job.DateCode, jobs[1].job.DateCode);
    ASSERT_NE(jobs[0].job.Channel, jobs[1].job.Channel);

    const FinishStored done = StoreFinishJobs(store, OnceJobList{}, jobs, Now());

    EXPECT_EQ(done.changed.added.stored, 3u);
    EXPECT_EQ(Listed(r), (Names{"Breakfast", "Nine at noon", "Sports One at noon", "Late Film"}));
}

}  // namespace
