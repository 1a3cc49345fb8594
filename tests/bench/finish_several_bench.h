// One Finish that stores several jobs (one ChangeJobs: appended and re-ordered in one rewrite under the
// job list's lock) beside as many one-job Finishes (a ChangeJobs each) that store the same jobs from
// the same list: the
// registry calls, the time, and how long the lock is held. Runs on any registry backend: the native
// benchmark takes the in-memory registry, the Windows one the real registry.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "registry/registry_api.h"
#include "store/job_list_lock.h"
#include "store/schedule_job_store.h"
#include "support/job_list_registry.h"

namespace finish_bench {

using Clock = std::chrono::steady_clock;

// Passes every call on, counting them and the writes among them.
class CountingRegistry : public reg::RegistryApi {
public:
    explicit CountingRegistry(reg::RegistryApi& r) : r_(r) {}

    reg::Status OpenKey(reg::Key p, const std::string& path, std::uint32_t a, reg::Key* k) override {
        return Count(r_.OpenKey(p, path, a, k));
    }
    reg::Status CreateKey(reg::Key p, const std::string& path, std::uint32_t a, reg::Key* k,
                          reg::Disposition* d) override {
        return Count(r_.CreateKey(p, path, a, k, d));
    }
    reg::Status QueryValue(reg::Key k, const std::string& n, std::uint32_t* t, std::uint8_t* d,
                           std::uint32_t* s) override {
        return Count(r_.QueryValue(k, n, t, d, s));
    }
    reg::Status SetValue(reg::Key k, const std::string& n, std::uint32_t t, const std::uint8_t* d,
                         std::uint32_t s) override {
        return Count(r_.SetValue(k, n, t, d, s), true);
    }
    reg::Status DeleteValue(reg::Key k, const std::string& n) override {
        return Count(r_.DeleteValue(k, n), true);
    }
    reg::Status QueryKeyInfo(reg::Key k, reg::KeyInfo* info) override {
        return Count(r_.QueryKeyInfo(k, info));
    }
    reg::Status EnumValue(reg::Key k, std::uint32_t i, char* n, std::uint32_t* nl, std::uint32_t* t,
                          std::uint8_t* d, std::uint32_t* s) override {
        return Count(r_.EnumValue(k, i, n, nl, t, d, s));
    }
    reg::Status DeleteKey(reg::Key p, const std::string& sub) override {
        return Count(r_.DeleteKey(p, sub), true);
    }
    reg::Status CloseKey(reg::Key k) override { return Count(r_.CloseKey(k)); }

    std::uint64_t calls = 0;
    std::uint64_t writes = 0;

private:
    reg::Status Count(reg::Status st, bool write = false) {
        ++calls;
        writes += write ? 1 : 0;
        return st;
    }
    reg::RegistryApi& r_;
};

// A lock that excludes nobody and times each outermost hold, from its acquisition to its release.
class TimedLock : public JobListLock {
public:
    Wait Acquire() override {
        if (depth_++ == 0)
            since_ = Clock::now();
        return Wait::Acquired;
    }
    void Release() override {
        if (--depth_ > 0)
            return;
        holds.push_back(Clock::now() - since_);
    }

    std::vector<Clock::duration> holds;

private:
    int depth_ = 0;
    Clock::time_point since_;
};

// stored jobs listed against their order (J1 starts last), the list's key and copy cleared first.
inline void SeedList(reg::RegistryApi& api, int stored) {
    ScheduleJobStore(api).DeleteAllJobs();
    for (int n = 1; n <= stored; ++n)
        job_list_test::PutJob(api, n, job_list_test::JobIn("J" + std::to_string(n), 100 - n));
}

// count new jobs, starting before, between and after the stored ones.
inline std::vector<ScheduleJob> NewJobs(int count) {
    std::vector<ScheduleJob> jobs;
    for (int k = 0; k < count; ++k)
        jobs.push_back(job_list_test::JobIn("N" + std::to_string(k + 1), 50 + 7 * k));
    return jobs;
}

struct Figures {
    std::uint64_t calls = 0;  // of the last round
    double ms = 0;            // per round
    double lockMs = 0;        // the lock held, per round, all its holds together
    double medianHoldMs = 0;  // of one Finish
    double longestHoldMs = 0;
    std::vector<std::string> listed;  // the list after the last round
};

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// finish(store, jobs) runs the Finishes of one round on a store with the timed lock; the lock is
// taken around each Finish by finish itself.
template <typename Finish>
Figures Measure(reg::RegistryApi& api, int stored, const std::vector<ScheduleJob>& jobs, int rounds,
                Finish finish) {
    Figures f;
    Clock::duration spent{0};
    TimedLock lock;
    for (int round = 0; round < rounds; ++round) {
        SeedList(api, stored);
        CountingRegistry counted(api);
        ScheduleJobStore store(counted, lock);
        const Clock::time_point start = Clock::now();
        finish(store, lock, jobs);
        spent += Clock::now() - start;
        f.calls = counted.calls;
    }
    f.ms = Ms(spent) / rounds;
    std::vector<Clock::duration> holds = lock.holds;
    std::sort(holds.begin(), holds.end());
    Clock::duration total{0};
    for (Clock::duration d : holds)
        total += d;
    f.lockMs = Ms(total) / rounds;
    f.medianHoldMs = holds.empty() ? 0 : Ms(holds[holds.size() / 2]);
    f.longestHoldMs = holds.empty() ? 0 : Ms(holds.back());
    f.listed = job_list_test::Listed(api);
    return f;
}

inline Figures OneFinish(reg::RegistryApi& api, int stored, const std::vector<ScheduleJob>& jobs,
                         int rounds) {
    return Measure(
        api, stored, jobs, rounds,
        [](ScheduleJobStore& store, JobListLock& lock, const std::vector<ScheduleJob>& all) {
            const JobListLockScope held(lock);
            store.ChangeJobs([&all](const auto&) { return ListChange{{}, all}; }, job_list_test::Now());
        });
}

inline Figures FinishEach(reg::RegistryApi& api, int stored, const std::vector<ScheduleJob>& jobs,
                          int rounds) {
    return Measure(
        api, stored, jobs, rounds,
        [](ScheduleJobStore& store, JobListLock& lock, const std::vector<ScheduleJob>& all) {
            for (const ScheduleJob& job : all) {
                const JobListLockScope held(lock);
                store.ChangeJobs([&job](const auto&) { return ListChange{{}, {job}}; }, job_list_test::Now());
            }
        });
}

// Prints both ways and their ratios; false when they leave different lists.
inline bool PrintComparison(reg::RegistryApi& api, const char* registry, int stored, int added, int rounds) {
    const std::vector<ScheduleJob> jobs = NewJobs(added);
    const Figures one = OneFinish(api, stored, jobs, rounds);
    const Figures each = FinishEach(api, stored, jobs, rounds);
    std::printf(
        "\n%d jobs stored in one Finish, and in %d Finishes of one, over %d stored jobs on %s (mean of %d "
        "runs)\n",
        added, added, stored, registry, rounds);
    std::printf("%-26s %7s %9s %13s   %s\n", "", "calls", "ms", "lock held ms",
                "a Finish holds the lock, ms: median, longest");
    const Figures* rows[] = {&one, &each};
    const char* names[] = {"one Finish", "Finishes of one"};
    for (int i = 0; i < 2; ++i)
        std::printf("%-26s %7llu %9.3f %13.3f   %.3f, %.3f\n", names[i],
                    static_cast<unsigned long long>(rows[i]->calls), rows[i]->ms, rows[i]->lockMs,
                    rows[i]->medianHoldMs, rows[i]->longestHoldMs);
    std::printf("%-26s %7.3f %9.3f %13.3f\n", "one / separate",
                static_cast<double>(one.calls) / static_cast<double>(each.calls), one.ms / each.ms,
                one.lockMs / each.lockMs);
    const bool same =
        one.listed == each.listed && one.listed.size() == static_cast<std::size_t>(stored + added);
    std::printf("both leave the same list of %zu jobs: %s\n", one.listed.size(), same ? "yes" : "NO");
    return same;
}

}  // namespace finish_bench
