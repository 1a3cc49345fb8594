// The job list store on the in-memory backend only: the same final state as the original
// re-order, no job lost when the process is killed or the registry refuses a call at any step of
// a Finish, and the number of registry calls a Finish costs.
#include "store/schedule_job_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "registry/memory_registry.h"
#include "store/reorder_copy.h"
#include "support/job_list_registry.h"
#include "support/original_job_list.h"

namespace {

using namespace job_list_test;
using Names = std::vector<std::string>;

AddJobResult Finish(reg::RegistryApi& api, const ScheduleJob& job) {
    ScheduleJobStore store(api);
    const AddJobResult result = store.AddJob(job);
    store.SortJobs(Now());
    return result;
}

// ---- the same final state as the original re-order --------------------------------------------

// Everything below the list key that either way of re-ordering could touch.
struct Snapshot {
    std::vector<std::pair<bool, std::optional<reg::StoredValue>>> keys;  // Job1 to Job40
    std::set<std::string> subkeys;
    bool operator==(const Snapshot& o) const { return keys == o.keys && subkeys == o.subkeys; }
};

Snapshot Take(const reg::MemoryRegistry& r) {
    Snapshot s;
    for (int n = 1; n <= 40; ++n) {
        const std::string path = ListPath(JobKeyName(n));
        s.keys.emplace_back(r.KeyExists(reg::kCurrentUser, path), r.GetValue(reg::kCurrentUser, path, ""));
    }
    for (std::string name : r.SubKeyNames(reg::kCurrentUser, ListPath())) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        s.subkeys.insert(name);
    }
    return s;
}

std::string Describe(const Snapshot& s) {
    std::string out;
    for (std::size_t i = 0; i < s.keys.size(); ++i) {
        if (!s.keys[i].first)
            continue;
        out += "Job" + std::to_string(i + 1) + "=";
        const auto& v = s.keys[i].second;
        if (!v) {
            out += "<none> ";
        } else if (v->data.size() == kJobRecordSize) {
            JobBytes b;
            std::copy(v->data.begin(), v->data.end(), b.begin());
            out += JobText(FromBytes(b).ProgramName) + " ";
        } else {
            out += "<" + std::to_string(v->data.size()) + "> ";
        }
    }
    return out;
}

// A list that every way of reading takes whole: lengths around 30, gaps, keys above 30, equal
// values, negative values, short values and string types.
void SeedReadableList(reg::MemoryRegistry& r, std::uint32_t seed, ScheduleJob& newJob, LocalTime& now) {
    std::mt19937 rng(seed);
    auto pick = [&](std::uint32_t n) { return static_cast<std::int32_t>(rng() % n); };
    auto randomJob = [&](const std::string& name) {
        const std::int32_t hour = pick(8) == 0 ? pick(30) - 3 : 9 + pick(3);
        const std::int32_t minute = pick(3) == 0 ? pick(60) : 30 * pick(2);
        const std::int32_t code = pick(6) == 0 ? -pick(12) : pick(42);
        return Job(name, hour, minute, code);
    };
    now = Now();
    now.Weekday = pick(7);
    now.Day = 1 + pick(31);
    now.Hour = 8 + pick(5);

    const int count = pick(33);
    for (int n = 1; n <= count; ++n) {
        const JobBytes b = ToBytes(randomJob("J" + std::to_string(n)));
        std::vector<std::uint8_t> data(b.begin(), b.end());
        std::uint32_t type = reg::kTypeBinary;
        if (pick(8) == 0)
            data.resize(static_cast<std::size_t>(pick(kJobRecordSize + 1)));
        else if (pick(10) == 0)
            type = reg::kTypeString;
        r.PutValue(reg::kCurrentUser, ListPath(JobKeyName(n)), "", type, data);
    }
    if (count > 0 && pick(4) == 0)
        r.RemoveTree(reg::kCurrentUser, ListPath(JobKeyName(1 + pick(count))));
    if (pick(4) == 0)
        r.PutValue(reg::kCurrentUser, ListPath("Job31"), "", reg::kTypeBinary,
                   Record(randomJob("J31")).bytes);
    if (pick(6) == 0)
        r.PutValue(reg::kCurrentUser, ListPath("Job34"), "", reg::kTypeBinary,
                   Record(randomJob("J34")).bytes);
    newJob = randomJob("New");
}

TEST(ScheduleJobStore, FinishLeavesTheKeysAsTheOriginalReorderDoes) {
    for (std::uint32_t seed = 0; seed < 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        reg::MemoryRegistry expected, actual;
        ScheduleJob newJob;
        LocalTime now;
        SeedReadableList(expected, seed, newJob, now);
        SeedReadableList(actual, seed, newJob, now);

        const bool room = original::GetJobCount(expected) < 30;
        original::AddJob(expected, ToBytes(newJob));
        original::SortJobs(expected, now);

        ScheduleJobStore store(actual);
        EXPECT_EQ(store.AddJob(newJob), room ? AddJobResult::Stored : AddJobResult::ListFull);
        store.SortJobs(now);

        const Snapshot want = Take(expected), got = Take(actual);
        ASSERT_TRUE(got == want) << "want " << Describe(want) << "\ngot  " << Describe(got);
        ASSERT_EQ(actual.OpenHandleCount(), 0u);
    }
}

// Passes every call on to the in-memory registry, counts the changing ones and looks at the list
// after each call.
class Watched : public reg::RegistryApi {
public:
    Watched(reg::MemoryRegistry& r, std::function<void()> after) : r_(r), after_(std::move(after)) {}

    reg::Status OpenKey(reg::Key p, const std::string& path, std::uint32_t a, reg::Key* k) override {
        return Done(Opened(r_.OpenKey(p, path, a, k), p, path, k));
    }
    reg::Status CreateKey(reg::Key p, const std::string& path, std::uint32_t a, reg::Key* k,
                          reg::Disposition* d) override {
        ++creates;
        return Done(Opened(r_.CreateKey(p, path, a, k, d), p, path, k));
    }
    reg::Status QueryValue(reg::Key k, const std::string& n, std::uint32_t* t, std::uint8_t* d,
                           std::uint32_t* s) override {
        return Done(r_.QueryValue(k, n, t, d, s));
    }
    reg::Status SetValue(reg::Key k, const std::string& n, std::uint32_t t, const std::uint8_t* d,
                         std::uint32_t s) override {
        Written(k);
        return Done(r_.SetValue(k, n, t, d, s));
    }
    reg::Status DeleteValue(reg::Key k, const std::string& n) override {
        Written(k);
        return Done(r_.DeleteValue(k, n));
    }
    reg::Status QueryKeyInfo(reg::Key k, reg::KeyInfo* info) override {
        return Done(r_.QueryKeyInfo(k, info));
    }
    reg::Status EnumValue(reg::Key k, std::uint32_t i, char* n, std::uint32_t* nl, std::uint32_t* t,
                          std::uint8_t* d, std::uint32_t* s) override {
        return Done(r_.EnumValue(k, i, n, nl, t, d, s));
    }
    reg::Status DeleteKey(reg::Key p, const std::string& sub) override {
        if (sub == killAtDelete)
            throw reg::ProcessKilled{};
        if (sub == undeletable)
            return Done(reg::kAccessDenied);
        return Done(r_.DeleteKey(p, sub));
    }
    reg::Status CloseKey(reg::Key k) override { return Done(r_.CloseKey(k)); }

    int creates = 0;
    int sets = 0;
    std::set<std::string> written;  // paths of the job keys whose values were set or deleted
    std::string undeletable;        // a key below the list key that DeleteKey always refuses
    std::string killAtDelete;       // one whose deletion the process does not live to see

private:
    reg::Status Done(reg::Status st) {
        after_();
        return st;
    }
    reg::Status Opened(reg::Status st, reg::Key parent, const std::string& path, const reg::Key* k) {
        if (st == reg::kSuccess) {
            const std::string& base = paths_[parent];
            paths_[*k] = base.empty() ? path : base + "\\" + path;
        }
        return st;
    }
    void Written(reg::Key k) {
        ++sets;
        const std::string& path = paths_[k];
        if (path.rfind(ListPath("Job"), 0) == 0)
            written.insert(path);
    }
    std::map<reg::Key, std::string> paths_;  // of the keys opened through this
    reg::MemoryRegistry& r_;
    std::function<void()> after_;
};

int ListLength(const reg::MemoryRegistry& r) {
    int n = 0;
    while (r.KeyExists(reg::kCurrentUser, ListPath(JobKeyName(n + 1))))
        ++n;
    return n;
}

// ---- the lists to start from ------------------------------------------------------------------

constexpr int kStored = 29;

ScheduleJob NewJob(int minutes) {
    return JobIn(std::to_string(minutes), minutes);
}

// 29 jobs with distinct start times, listed out of order; a job's name is its minutes from now.
std::vector<int> StoredMinutes() {
    std::vector<int> minutes;
    for (int n = 1; n <= kStored; ++n)
        minutes.push_back(((n * 7) % kStored + 1) * 5);
    return minutes;
}

void SeedStored(reg::MemoryRegistry& r) {
    const std::vector<int> minutes = StoredMinutes();
    for (int n = 1; n <= kStored; ++n)
        r.PutValue(reg::kCurrentUser, ListPath(JobKeyName(n)), "", reg::kTypeBinary,
                   Record(NewJob(minutes[n - 1])).bytes);
}

// A job key with a named value beside its record, as the recorder may keep one: "Tag", holding the
// job's name.
void PutTagged(reg::MemoryRegistry& r, int number, const ScheduleJob& job) {
    const std::string key = ListPath(JobKeyName(number));
    r.PutValue(reg::kCurrentUser, key, "", reg::kTypeBinary, Record(job).bytes);
    r.PutValue(reg::kCurrentUser, key, "Tag", reg::kTypeString, Text(JobText(job.ProgramName)).bytes);
}

// Ten tagged jobs out of order (named by their minutes from now) and two past ones that a re-order
// drops.
void SeedShortList(reg::MemoryRegistry& r) {
    for (int n = 1; n <= 12; ++n)
        PutTagged(r, n, n == 4 || n == 9 ? Job("Past", 10, 0, -10) : NewJob((n * 3) % 13 * 5));
}

std::vector<int> ShortListMinutes() {
    std::vector<int> minutes;
    for (int n = 1; n <= 12; ++n) {
        if (n != 4 && n != 9)
            minutes.push_back((n * 3) % 13 * 5);
    }
    return minutes;
}

// A list and the jobs of it that a re-order keeps: one that the new job fills, and a short one with
// named values beside the records and jobs that a re-order drops, so that keys behind it are deleted.
struct StartList {
    const char* what;
    void (*seed)(reg::MemoryRegistry&);
    std::vector<int> (*kept)();
    bool tagged;
};
const StartList kStartLists[] = {
    {"29 jobs", SeedStored, StoredMinutes, false},
    {"12 tagged jobs, 2 of them past", SeedShortList, ShortListMinutes, true},
};

// Each listed key holds its own job whole: its record and, for a job of tagged, the Tag with its
// name, and nothing else; an empty key is one that an append cut short left.
void ExpectEachKeyHoldsItsJob(reg::MemoryRegistry& r, const std::vector<int>& tagged) {
    const Names listed = Listed(r);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        Names want;
        if (listed[i] != "<none>") {
            want.push_back(listed[i]);
            if (std::any_of(tagged.begin(), tagged.end(),
                            [&](int m) { return std::to_string(m) == listed[i]; }))
                want.push_back("Tag=" + listed[i]);
        }
        EXPECT_EQ(KeyText(r, JobKeyName(static_cast<long long>(i) + 1)), want) << "Job" << i + 1;
    }
}

// The list holds exactly these jobs, each once, whole and in order of start, and no copy is left.
void ExpectListedOnce(reg::MemoryRegistry& r, std::vector<int> minutes, const std::vector<int>& tagged) {
    EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, ListPath(reorder::kCopyKeyName)));
    std::sort(minutes.begin(), minutes.end());
    Names want;
    for (int m : minutes)
        want.push_back(std::to_string(m));
    EXPECT_EQ(Listed(r), want);
    ExpectEachKeyHoldsItsJob(r, tagged);
}

std::vector<int> TaggedOf(const StartList& list) {
    return list.tagged ? list.kept() : std::vector<int>{};
}

// ---- no job lost, whatever step is cut short ---------------------------------------------------

// After Finishes of the new jobs, the last of them clean: every job of the list once, whole and in
// order of start; of the new jobs, none twice and the clean run's unless the list is full; no empty
// key of an append cut short is left.
void ExpectNoJobLost(reg::MemoryRegistry& r, const StartList& list, const std::vector<int>& newMinutes) {
    EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, ListPath(reorder::kCopyKeyName)));
    const Names listed = Listed(r);
    std::vector<int> readable;
    for (const std::string& name : listed) {
        if (name == "<none>") {
            ADD_FAILURE() << "a key without a record: " << ::testing::PrintToString(listed);
            continue;
        }
        readable.push_back(std::stoi(name));
    }
    EXPECT_TRUE(std::is_sorted(readable.begin(), readable.end())) << ::testing::PrintToString(listed);
    std::map<int, int> seen;
    for (int m : readable)
        ++seen[m];
    for (int m : list.kept())
        EXPECT_EQ(seen[m], 1) << ::testing::PrintToString(listed);
    int added = 0;
    for (int m : newMinutes) {
        EXPECT_LE(seen[m], 1) << m;
        added += seen[m];
    }
    EXPECT_EQ(readable.size(), list.kept().size() + added) << ::testing::PrintToString(listed);
    EXPECT_TRUE(seen[newMinutes.back()] == 1 || listed.size() == 30) << ::testing::PrintToString(listed);
    ExpectEachKeyHoldsItsJob(r, TaggedOf(list));
}

std::uint64_t OperationsOfAFinish(const ScheduleJob& job, void (*prepare)(reg::MemoryRegistry&)) {
    reg::MemoryRegistry r;
    prepare(r);
    r.ResetOperationCount();
    Finish(r, job);
    return r.OperationCount();
}

// Runs a Finish that is killed after n registry operations.
void KilledFinish(reg::MemoryRegistry& r, const ScheduleJob& job, std::uint64_t n) {
    r.KillAfter(n);
    try {
        Finish(r, job);
    } catch (const reg::ProcessKilled&) {
    }
    r.Revive();
}

TEST(ScheduleJobStore, AKillAtAnyStepOfAFinishLosesNoJob) {
    for (const StartList& list : kStartLists) {
        const std::uint64_t total = OperationsOfAFinish(NewJob(72), list.seed);
        for (std::uint64_t n = 0; n <= total; ++n) {
            SCOPED_TRACE(std::string(list.what) + ": killed after " + std::to_string(n) + " of " +
                         std::to_string(total) + " operations");
            reg::MemoryRegistry r;
            list.seed(r);
            KilledFinish(r, NewJob(72), n);
            Finish(r, NewJob(73));
            ExpectNoJobLost(r, list, {72, 73});
            if (HasFailure())
                return;
        }
    }
}

bool HasCompleteCopy(const reg::MemoryRegistry& r) {
    return r.GetValue(reg::kCurrentUser, ListPath(reorder::kCopyKeyName), "Complete").has_value();
}

// The numbers n for which a Finish killed after n calls leaves a complete copy behind.
std::vector<std::uint64_t> KillsLeavingACompleteCopy(void (*prepare)(reg::MemoryRegistry&),
                                                     const ScheduleJob& job) {
    std::vector<std::uint64_t> kills;
    reg::MemoryRegistry r;
    prepare(r);
    std::uint64_t calls = 0;
    Watched watched(r, [&] {
        if (HasCompleteCopy(r))
            kills.push_back(calls + 1);
        ++calls;
    });
    Finish(watched, job);
    return kills;
}

// count of the points, evenly spread from the first to the last.
std::vector<std::uint64_t> Spread(const std::vector<std::uint64_t>& points, std::size_t count) {
    std::vector<std::uint64_t> spread;
    for (std::size_t i = 0; i < count; ++i)
        spread.push_back(points[i * (points.size() - 1) / (count - 1)]);
    return spread;
}

// A second kill while the next run finishes the first one's re-order. The first kills are taken
// at a few points where a complete copy is left (before, during and after the overwrite), the
// second at every step until the copy is gone; later steps are an ordinary Finish.
TEST(ScheduleJobStore, AKillWhileFinishingAnInterruptedReorderLosesNoJob) {
    for (const StartList& list : kStartLists) {
        const std::vector<std::uint64_t> interrupted = KillsLeavingACompleteCopy(list.seed, NewJob(72));
        ASSERT_GT(interrupted.size(), 10u);
        for (std::uint64_t first : Spread(interrupted, 4)) {
            std::uint64_t recovery = 0;
            {
                reg::MemoryRegistry r;
                list.seed(r);
                KilledFinish(r, NewJob(72), first);
                std::uint64_t calls = 0;
                Watched watched(r, [&] {
                    ++calls;
                    if (recovery == 0 && !r.KeyExists(reg::kCurrentUser, ListPath(reorder::kCopyKeyName)))
                        recovery = calls;
                });
                Finish(watched, NewJob(73));
                ASSERT_GT(recovery, 0u);
            }
            for (std::uint64_t n = 0; n <= recovery; ++n) {
                SCOPED_TRACE(std::string(list.what) + ": killed after " + std::to_string(first) +
                             ", then after " + std::to_string(n));
                reg::MemoryRegistry r;
                list.seed(r);
                KilledFinish(r, NewJob(72), first);
                KilledFinish(r, NewJob(73), n);
                Finish(r, NewJob(74));
                ExpectNoJobLost(r, list, {72, 73, 74});
                if (HasFailure())
                    return;
            }
        }
    }
}

// ---- the recorder's changes after a kill survive ------------------------------------------------

// The recorder adds a tagged job behind the list as it finds it.
void RecorderAdds(reg::MemoryRegistry& r, int minutes) {
    PutTagged(r, ListLength(r) + 1, NewJob(minutes));
}

// The recorder removes the job at a position and moves the ones behind it up, each key's values
// whole; returns its name.
std::string RecorderRemoves(reg::MemoryRegistry& r, int number) {
    const std::string removed = Listed(r)[static_cast<std::size_t>(number) - 1];
    const int length = ListLength(r);
    for (int n = number; n < length; ++n) {
        const std::string key = ListPath(JobKeyName(n));
        r.RemoveTree(reg::kCurrentUser, key);
        r.PutKey(reg::kCurrentUser, key);
        for (const char* name : {"", "Tag"}) {
            if (const auto next = r.GetValue(reg::kCurrentUser, ListPath(JobKeyName(n + 1)), name))
                r.PutValue(reg::kCurrentUser, key, name, next->type, next->data);
        }
    }
    r.RemoveTree(reg::kCurrentUser, ListPath(JobKeyName(length)));
    return removed;
}

TEST(ScheduleJobStore, JobsTheRecorderAddsAfterAKillAreKept) {
    const std::vector<std::uint64_t> kills = KillsLeavingACompleteCopy(SeedShortList, NewJob(72));
    ASSERT_GT(kills.size(), 10u);
    // At every step that leaves the copy: before, during and after the overwrite and the deletes.
    for (std::uint64_t kill : kills) {
        SCOPED_TRACE("killed after " + std::to_string(kill));
        reg::MemoryRegistry r;
        SeedShortList(r);
        KilledFinish(r, NewJob(72), kill);
        RecorderAdds(r, 33);
        RecorderAdds(r, 34);
        Finish(r, NewJob(73));
        std::vector<int> want = ShortListMinutes();
        want.insert(want.end(), {72, 33, 34, 73});
        std::vector<int> tagged = ShortListMinutes();
        tagged.insert(tagged.end(), {33, 34});
        ExpectListedOnce(r, want, tagged);
        if (HasFailure())
            break;
    }
}

// Before the first overwrite the removal stands. Once the overwrite has begun, the keys no longer
// tell a job the recorder removed from one the re-order moved: no job is lost and none doubled,
// and the removed one may come back.
TEST(ScheduleJobStore, AJobTheRecorderRemovesAfterAKillIsGoneOrBackButNoOtherIsLost) {
    const std::vector<std::uint64_t> kills = KillsLeavingACompleteCopy(SeedShortList, NewJob(72));
    for (std::uint64_t kill : kills) {
        for (int number = 1; number <= 13; ++number) {
            SCOPED_TRACE("killed after " + std::to_string(kill) + ", the recorder removes Job" +
                         std::to_string(number));
            reg::MemoryRegistry r;
            SeedShortList(r);
            KilledFinish(r, NewJob(72), kill);
            if (ListLength(r) < number)
                continue;
            const std::string removed = RecorderRemoves(r, number);
            Finish(r, NewJob(73));
            std::vector<int> want = ShortListMinutes();
            want.insert(want.end(), {72, 73});
            const Names listed = Listed(r);
            const bool back =
                removed != "Past" && std::find(listed.begin(), listed.end(), removed) != listed.end();
            EXPECT_FALSE(kill == kills.front() && back);
            if (removed != "Past" && !back)
                want.erase(std::find(want.begin(), want.end(), std::stoi(removed)));
            ExpectListedOnce(r, want, ShortListMinutes());
            if (HasFailure())
                return;
        }
    }
}

// ---- no job lost when the registry refuses a call ----------------------------------------------

// After the Finishes of new jobs with these results: the list's jobs and the stored new ones, each
// once, whole and in order; a new job turned away as ListFull only by a full list.
void ExpectStoredOnce(reg::MemoryRegistry& r, const StartList& list,
                      const std::vector<std::pair<int, AddJobResult>>& finishes) {
    std::vector<int> want = list.kept();
    for (const auto& [minutes, result] : finishes) {
        if (result == AddJobResult::Stored)
            want.push_back(minutes);
        if (result == AddJobResult::ListFull) {
            EXPECT_EQ(Listed(r).size(), 30u) << minutes << " was turned away";
        }
    }
    ExpectListedOnce(r, want, TaggedOf(list));
}

TEST(ScheduleJobStore, ARefusedCallLosesNoJobAndAddJobTellsWhetherItStored) {
    for (const StartList& list : kStartLists) {
        const std::uint64_t total = OperationsOfAFinish(NewJob(72), list.seed);
        std::set<AddJobResult> results;
        for (std::uint64_t n = 1; n <= total; ++n) {
            SCOPED_TRACE(std::string(list.what) + ": call " + std::to_string(n) + " of " +
                         std::to_string(total) + " refused");
            reg::MemoryRegistry r;
            list.seed(r);
            r.FailOperation(n, reg::kAccessDenied);
            const AddJobResult first = Finish(r, NewJob(72));
            results.insert(first);
            const AddJobResult second = Finish(r, NewJob(73));
            EXPECT_NE(second, AddJobResult::WriteFailed);
            ExpectStoredOnce(r, list, {{72, first}, {73, second}});
            EXPECT_LE(r.OpenHandleCount(), 1u) << "only a refused close leaves its handle";
            if (HasFailure())
                return;
        }
        EXPECT_EQ(results, (std::set<AddJobResult>{AddJobResult::Stored, AddJobResult::WriteFailed}));
    }
}

// Recovery meets refusals too: after a kill that leaves a complete copy (before, during and after
// the overwrite and the deletes behind it), each call of the next run is refused in turn.
TEST(ScheduleJobStore, ARefusedCallWhileFinishingAnInterruptedReorderLosesNoJob) {
    for (const StartList& list : kStartLists) {
        const std::vector<std::uint64_t> interrupted = KillsLeavingACompleteCopy(list.seed, NewJob(72));
        ASSERT_GT(interrupted.size(), 10u);
        for (std::uint64_t kill : Spread(interrupted, 4)) {
            std::uint64_t total = 0;
            {
                reg::MemoryRegistry r;
                list.seed(r);
                KilledFinish(r, NewJob(72), kill);
                r.ResetOperationCount();
                Finish(r, NewJob(73));
                total = r.OperationCount();
            }
            for (std::uint64_t n = 1; n <= total; ++n) {
                SCOPED_TRACE(std::string(list.what) + ": killed after " + std::to_string(kill) +
                             ", then call " + std::to_string(n) + " of " + std::to_string(total) +
                             " refused");
                reg::MemoryRegistry r;
                list.seed(r);
                KilledFinish(r, NewJob(72), kill);
                r.FailOperation(n, reg::kAccessDenied);
                const AddJobResult second = Finish(r, NewJob(73));
                const AddJobResult third = Finish(r, NewJob(74));
                EXPECT_NE(third, AddJobResult::WriteFailed);
                ExpectStoredOnce(r, list, {{72, AddJobResult::Stored}, {73, second}, {74, third}});
                if (HasFailure())
                    return;
            }
        }
    }
}

// A key behind the re-ordered list that the registry never lets go, met by a Finish's re-order or by
// the recovery after one killed before it deleted that key: emptied, so that its job is not listed
// twice, and left once empty, so that later Finishes still store.
TEST(ScheduleJobStore, AKeyTheRegistryWillNotDeleteHoldsNoJobTwice) {
    for (bool killedBefore : {false, true}) {
        SCOPED_TRACE(killedBefore ? "after a Finish killed before the deletes" : "in the re-order");
        reg::MemoryRegistry r;
        SeedShortList(r);
        std::vector<int> stored = ShortListMinutes();
        // 13 keys with a new job, 11 after the re-order.
        if (killedBefore) {
            Watched killer(r, [] {});
            killer.killAtDelete = "Job12";
            EXPECT_THROW(Finish(killer, NewJob(71)), reg::ProcessKilled);
            stored.push_back(71);
        }
        Watched watched(r, [] {});
        watched.undeletable = "Job12";
        for (int minutes : {72, 73}) {
            SCOPED_TRACE(minutes);
            if (Finish(watched, NewJob(minutes)) == AddJobResult::Stored)
                stored.push_back(minutes);
            std::sort(stored.begin(), stored.end());
            Names want;
            for (int m : stored)
                want.push_back(std::to_string(m));
            want.push_back("<none>");
            EXPECT_EQ(Listed(r), want);
            ExpectEachKeyHoldsItsJob(r, ShortListMinutes());
        }
        EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, ListPath(reorder::kCopyKeyName)));
    }
}

// ---- cost ----------------------------------------------------------------------------------------

void SeedReversed(reg::MemoryRegistry& r) {
    for (int n = 1; n <= kStored; ++n)
        r.PutValue(reg::kCurrentUser, ListPath(JobKeyName(n)), "", reg::kTypeBinary,
                   Record(JobIn(std::to_string(n), 100 - n)).bytes);
}

TEST(ScheduleJobStore, AFinishWith29StoredJobsTakesAtMost250RegistryCalls) {
    for (auto seed : {SeedReversed, SeedStored}) {
        reg::MemoryRegistry r;
        seed(r);
        r.ResetOperationCount();
        ScheduleJobStore store(r);
        EXPECT_EQ(store.AddJob(JobIn("New", 1)), AddJobResult::Stored);
        store.SortJobs(Now());
        EXPECT_LE(r.OperationCount(), 250u);
        EXPECT_EQ(r.OpenHandleCount(), 0u);
        EXPECT_EQ(Listed(r).front(), "New");
    }
}

// Only the keys whose job changes are written: two exchanged jobs in a list of ten.
TEST(ScheduleJobStore, AReorderWritesOnlyTheKeysWhoseJobChanges) {
    reg::MemoryRegistry r;
    for (int n = 1; n <= 10; ++n) {
        const int minutes = n == 4 ? 7 : n == 7 ? 4 : n;
        r.PutValue(reg::kCurrentUser, ListPath(JobKeyName(n)), "", reg::kTypeBinary,
                   Record(NewJob(minutes)).bytes);
    }
    Watched watched(r, [] {});
    ScheduleJobStore(watched).SortJobs(Now());
    EXPECT_EQ(Listed(r), (Names{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(watched.written, (std::set<std::string>{ListPath("Job4"), ListPath("Job7")}));
}

TEST(ScheduleJobStore, AnOrderedListIsNotWrittenAgain) {
    reg::MemoryRegistry r;
    for (int n = 1; n <= 10; ++n)
        r.PutValue(reg::kCurrentUser, ListPath(JobKeyName(n)), "", reg::kTypeBinary,
                   Record(JobIn(std::to_string(n), n)).bytes);
    const Snapshot before = Take(r);
    Watched watched(r, [] {});
    ScheduleJobStore(watched).SortJobs(Now());
    EXPECT_TRUE(Take(r) == before);
    EXPECT_EQ(watched.sets, 0);
    EXPECT_EQ(watched.creates, 1) << "the list key alone";
}

TEST(ScheduleJobStore, AnotherReaderNeverSeesTheListShorterThanItEnds) {
    reg::MemoryRegistry r;
    SeedStored(r);
    // Four jobs that the re-order drops, spread over the list.
    for (int n : {3, 11, 20, 29})
        r.PutValue(reg::kCurrentUser, ListPath(JobKeyName(n)), "", reg::kTypeBinary,
                   Record(Job("Past" + std::to_string(n), 10, 0, -10)).bytes);
    int shortest = ListLength(r);
    Watched watched(r, [&] { shortest = std::min(shortest, ListLength(r)); });
    Finish(watched, NewJob(72));
    EXPECT_EQ(ListLength(r), kStored - 4 + 1);
    EXPECT_EQ(shortest, ListLength(r));
}

}  // namespace
