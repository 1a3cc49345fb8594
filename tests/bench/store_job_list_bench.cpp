// Registry calls and time of a Finish (AddJob, then SortJobs) on the in-memory registry, for lists
// of 0, 10, 29 and 30 stored jobs, beside the delete-and-append re-order that the store replaces.
// The stored jobs are listed in reverse order of start, so that every key is rewritten. Then one
// Finish that stores 10 jobs beside ten Finishes of one, over 10 stored (finish_several_bench.h), and
// a Finish that removes jobs stored once that are over beside one that finds none (once_finish_bench.h).
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/finish_several_bench.h"
#include "bench/once_finish_bench.h"
#include "registry/memory_registry.h"
#include "store/schedule_job_store.h"
#include "tests/support/job_list_registry.h"
#include "tests/support/original_job_list.h"

namespace {

using job_list_test::JobIn;
using job_list_test::ListPath;
using job_list_test::Now;
using job_list_test::Record;

void Seed(reg::MemoryRegistry& r, int stored) {
    for (int n = 1; n <= stored; ++n)
        r.PutValue(reg::kCurrentUser, ListPath(JobKeyName(n)), "", reg::kTypeBinary,
                   Record(JobIn("J" + std::to_string(n), 100 - n)).bytes);
}

struct Figures {
    std::uint64_t addCalls = 0;
    std::uint64_t sortCalls = 0;
    double microseconds = 0;
};

// finish runs AddJob and SortJobs on the seeded registry and notes the operation count between them.
template <typename Finish>
Figures Measure(int stored, int rounds, Finish finish) {
    Figures f;
    std::chrono::nanoseconds spent{0};
    for (int round = 0; round < rounds; ++round) {
        reg::MemoryRegistry r;
        Seed(r, stored);
        r.ResetOperationCount();
        std::uint64_t afterAdd = 0;
        const auto start = std::chrono::steady_clock::now();
        finish(r, afterAdd);
        spent += std::chrono::steady_clock::now() - start;
        f.addCalls = afterAdd;
        f.sortCalls = r.OperationCount() - afterAdd;
    }
    f.microseconds = std::chrono::duration<double, std::micro>(spent).count() / rounds;
    return f;
}

Figures Store(int stored, int rounds) {
    return Measure(stored, rounds, [](reg::MemoryRegistry& r, std::uint64_t& afterAdd) {
        ScheduleJobStore store(r);
        store.AddJob(JobIn("New", 1));
        afterAdd = r.OperationCount();
        store.SortJobs(Now());
    });
}

Figures Original(int stored, int rounds) {
    return Measure(stored, rounds, [](reg::MemoryRegistry& r, std::uint64_t& afterAdd) {
        original::AddJob(r, ToBytes(JobIn("New", 1)));
        afterAdd = r.OperationCount();
        original::SortJobs(r, Now());
    });
}

}  // namespace

int main() {
    constexpr int kRounds = 200;
    std::printf("Finish = AddJob + SortJobs on the in-memory registry, mean of %d runs\n", kRounds);
    std::printf("%6s | %8s %8s %8s %10s | %8s %8s %8s %10s\n", "stored", "add", "sort", "calls", "us", "add",
                "sort", "calls", "us");
    std::printf("%6s | %37s | %37s\n", "", "ScheduleJobStore", "delete and append, for comparison");
    for (int stored : {0, 10, 29, 30}) {
        const Figures s = Store(stored, kRounds);
        const Figures o = Original(stored, kRounds);
        std::printf("%6d | %8llu %8llu %8llu %10.1f | %8llu %8llu %8llu %10.1f\n", stored,
                    static_cast<unsigned long long>(s.addCalls), static_cast<unsigned long long>(s.sortCalls),
                    static_cast<unsigned long long>(s.addCalls + s.sortCalls), s.microseconds,
                    static_cast<unsigned long long>(o.addCalls), static_cast<unsigned long long>(o.sortCalls),
                    static_cast<unsigned long long>(o.addCalls + o.sortCalls), o.microseconds);
    }
    reg::MemoryRegistry r;
    const bool several = finish_bench::PrintComparison(r, "the in-memory registry", 10, 10, kRounds);
    reg::MemoryRegistry o;
    const bool once = once_bench::PrintOnceFinish(o, "the in-memory registry", kRounds);
    return several && once ? 0 : 1;
}
