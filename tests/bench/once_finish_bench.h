// A Finish that removes the jobs stored once that are over, beside one that finds none: 30 stored, 5
// of them over, against 25 stored and none over, each storing one new job (StoreFinishJobs); and a
// tidy that finds nothing over. Registry calls (and of them the writes), and the time. The list is
// in its order, as every Finish leaves it, and the jobs over stand at its end, for their next start is
// a month ahead.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/finish_plan.h"
#include "bench/finish_several_bench.h"
#include "registry/registry_api.h"
#include "store/schedule_job_store.h"
#include "support/job_list_registry.h"

namespace once_bench {

using Clock = std::chrono::steady_clock;

using finish_bench::CountingRegistry;

// Now() is 10:00 on the 15th. Jobs meant to repeat start from 10:30 on; the ones stored once
// started at 08:00 today, ended at 09:00 and are over.
inline ScheduleJob Repeating(int n) {
    return job_list_test::Job("R" + std::to_string(n), 10 + (30 + n) / 60, (30 + n) % 60, 15 + 9);
}
inline ScheduleJob OverOnce(int n) {
    ScheduleJob job = job_list_test::Job("O" + std::to_string(n), 8, n, 15 + 9);
    job.EndHour = 9;
    return job;
}

struct Setup {
    std::vector<ScheduleJob> jobs;  // in list order
    OnceJobList once;
};

inline Setup List(int repeating, int over) {
    Setup s;
    for (int n = 0; n < repeating; ++n)
        s.jobs.push_back(Repeating(n));
    for (int n = 0; n < over; ++n) {
        s.jobs.push_back(OverOnce(n));
        s.once.jobs.push_back(OnceJob{ToBytes(s.jobs.back()), OnceMoment{2024, 5, 15, 9, 0}});
    }
    return s;
}

inline void Seed(reg::RegistryApi& api, const Setup& s) {
    ScheduleJobStore(api).DeleteAllJobs();
    for (std::size_t i = 0; i < s.jobs.size(); ++i)
        job_list_test::PutJob(api, static_cast<int>(i) + 1, s.jobs[i]);
}

struct Figures {
    std::uint64_t calls = 0;
    std::uint64_t writes = 0;
    double ms = 0;
    std::size_t listed = 0;
};

template <typename Run>
Figures Measure(reg::RegistryApi& api, const Setup& s, int rounds, Run run) {
    Figures f;
    Clock::duration spent{0};
    for (int round = 0; round < rounds; ++round) {
        Seed(api, s);
        CountingRegistry counted(api);
        ScheduleJobStore store(counted);
        const Clock::time_point start = Clock::now();
        run(store);
        spent += Clock::now() - start;
        f.calls = counted.calls;
        f.writes = counted.writes;
    }
    f.ms = std::chrono::duration<double, std::milli>(spent).count() / rounds;
    f.listed = job_list_test::Listed(api).size();
    return f;
}

inline Figures Finish(reg::RegistryApi& api, const Setup& s, int rounds) {
    const ScheduleJob fresh = job_list_test::Job("New", 11, 45, 20 + 9);
    return Measure(api, s, rounds, [&](ScheduleJobStore& store) {
        StoreFinishJobs(store, s.once, {JobToStore{fresh, OnceMoment{2024, 5, 20, 12, 45}, std::nullopt, {}}},
                        job_list_test::Now());
    });
}

// Prints the figures; false when a Finish or the tidy left another list than it should.
inline bool PrintOnceFinish(reg::RegistryApi& api, const char* registry, int rounds) {
    const Figures over = Finish(api, List(25, 5), rounds);
    const Figures none = Finish(api, List(25, 0), rounds);
    Setup waiting = List(25, 5);
    for (OnceJob& entry : waiting.once.jobs)
        entry.over = OnceMoment{2024, 6, 15, 9, 0};  // not over yet
    const Figures tidy = Measure(api, waiting, rounds, [&](ScheduleJobStore& store) {
        TidyOnceJobs(store, waiting.once, job_list_test::Now());
    });
    std::printf(
        "\nA Finish storing one job, with jobs stored once over and without, on %s (mean of %d runs)\n",
        registry, rounds);
    std::printf("%-40s %7s %7s %9s %7s\n", "", "calls", "writes", "ms", "listed");
    const std::pair<const char*, const Figures*> rows[] = {{"30 stored, 5 over (removed at Finish)", &over},
                                                           {"25 stored, none over", &none},
                                                           {"tidy: 30 stored, none over yet", &tidy}};
    for (const auto& [name, f] : rows)
        std::printf("%-40s %7llu %7llu %9.3f %7zu\n", name, static_cast<unsigned long long>(f->calls),
                    static_cast<unsigned long long>(f->writes), f->ms, f->listed);
    std::printf("%-40s %7.3f %7s %9.3f\n", "5 over / none over",
                static_cast<double>(over.calls) / static_cast<double>(none.calls), "", over.ms / none.ms);
    return over.listed == 26 && none.listed == 26 && tidy.listed == 30 && tidy.writes == 0;
}

}  // namespace once_bench
