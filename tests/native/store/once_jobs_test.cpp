// The jobs stored once: their text, when each is over, and what a look at the job list removes.
#include "store/once_jobs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/local_time_at.h"
#include "support/timed_job.h"

namespace {

constexpr char kHeader[] = "zrvxipg once-jobs 1";

OnceMoment Moment(int year, int month, int day, int hour, int minute) {
    return OnceMoment{year, month, day, hour, minute};
}

std::string Show(const std::optional<OnceMoment>& m) {
    if (!m)
        return "none";
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", m->year, m->month, m->day, m->hour,
                  m->minute);
    return text;
}

OnceJob Entry(const ScheduleJob& job, const OnceMoment& over) {
    return OnceJob{ToBytes(job), over};
}

// The header and the lines, each with the line end.
std::string Text(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text = std::string(kHeader) + end;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

const ScheduleJob kNews = TimedJob(6, 20, 30, 21, 15, "News", 9);
const ScheduleJob kMorning = TimedJob(0, 7, 0, 7, 30, "Morning", 3);
// Their lines as OnceJobsText writes them.
const std::string kNewsLine = "2027-01-15 21:15 9 20 30 21 15 6 0 4e657773 - - -";
const std::string kMorningLine = "2027-01-16 07:30 3 7 0 7 30 0 0 4d6f726e696e67 - - -";

// A record as another program may leave it: bytes behind the terminators, and a field without one.
ScheduleJob Untidy() {
    ScheduleJob job =
        TimedJob(-1, -5, 70, 99, std::numeric_limits<std::int32_t>::min(), "ab",
                 std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min());
    job.ProgramName[3] = 'c';
    job.ProgramName[kJobTextSize - 1] = '\x7f';
    job.OutputPath[0] = '\0';
    job.OutputPath[10] = '\xff';
    for (char& c : job.ProfileClass)
        c = '\x95';
    return job;
}

ScheduleJob FullTexts() {
    ScheduleJob job = TimedJob(24, 23, 59, 0, 0, std::string(1023, 'N'));
    SetJobText(job.OutputPath, "C:\\Rec\\" + std::string(1016, 'p'));
    SetJobText(job.ProfileName, std::string(1023, '\x01'));
    SetJobText(job.ProfileClass, std::string(1023, '\xfe'));
    return job;
}

TEST(OnceJobsText, ReadsBackWhatItWrites) {
    struct Case {
        const char* what;
        OnceJobList list;
    };
    const Case cases[] = {
        {"no entries", {}},
        {"one entry", {{Entry(kNews, Moment(2027, 1, 15, 21, 15))}, {}}},
        {"a record of zeros", {{OnceJob{JobBytes{}, Moment(2027, 1, 1, 0, 0)}}, {}}},
        {"bytes behind terminators, extreme numbers", {{Entry(Untidy(), Moment(9999, 12, 31, 23, 59))}, {}}},
        {"texts of 1023 characters", {{Entry(FullTexts(), Moment(2028, 2, 29, 0, 0))}, {}}},
        {"equal entries and foreign lines",
         {{Entry(kNews, Moment(2027, 1, 15, 21, 15)), Entry(kMorning, Moment(2027, 1, 16, 7, 30)),
           Entry(kNews, Moment(2027, 1, 15, 21, 15))},
          {"2027-01-15 21:15 9 20", "zrvxipg once-jobs 2 entry", " ", "x\ry"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = OnceJobsText(c.list);
        EXPECT_EQ(text.rfind(std::string(kHeader) + "\r\n", 0), 0u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        const std::optional<OnceJobList> read = ReadOnceJobs(text);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->jobs == c.list.jobs);
        EXPECT_EQ(read->foreign, c.list.foreign);
    }
}

// The lines themselves, as a file of an earlier run holds them.
TEST(OnceJobsText, WritesEachByteOfTheRecord) {
    ScheduleJob odd = TimedJob(31, 0, 5, 1, 0, "ab", -1, std::numeric_limits<std::int32_t>::min());
    odd.ProgramName[3] = 'c';
    SetJobText(odd.OutputPath, "C:");
    odd.ProfileClass[kJobTextSize - 1] = '\x01';
    const OnceJobList list{{Entry(kNews, Moment(2027, 1, 15, 21, 15)), Entry(odd, Moment(2027, 3, 2, 1, 0))},
                           {"kept as it was"}};
    const std::string oddLine =
        "2027-03-02 01:00 -1 0 5 1 0 31 -2147483648 61620063 433a - " + std::string(2046, '0') + "01";
    EXPECT_EQ(OnceJobsText(list), Text({kNewsLine, oddLine, "kept as it was"}));
}

TEST(OnceJobsText, DamagedOrForeignText) {
    const std::string torn = kNewsLine.substr(0, 30);
    struct Case {
        const char* what;
        std::string text;
        bool read;
        std::size_t entries;
        std::vector<std::string> foreign;
    };
    const Case cases[] = {
        {"empty", "", true, 0, {}},
        {"header without its end", kHeader, true, 0, {}},
        {"header only", Text({}), true, 0, {}},
        {"LF", Text({kNewsLine, kMorningLine}, "\n"), true, 2, {}},
        {"CR LF", Text({kNewsLine, kMorningLine}), true, 2, {}},
        {"last line without its end", Text({kNewsLine}) + kMorningLine, true, 2, {}},
        {"cut between CR and LF", Text({kNewsLine}) + kMorningLine + "\r", true, 2, {}},
        {"empty lines", Text({"", kNewsLine, "", "", kMorningLine, ""}), true, 2, {}},
        {"a line torn in the middle", Text({torn, kMorningLine}), true, 1, {torn}},
        {"torn at the end", Text({kNewsLine}) + torn, true, 1, {torn}},
        {"foreign lines kept as they are",
         Text({"  two  blanks ", kNewsLine, "x\ry", "\t"}, "\n"),
         true,
         1,
         {"  two  blanks ", "x\ry", "\t"}},
        {"a CR before the CR LF", Text({"x\r"}), true, 0, {"x\r"}},
        {"another version", "zrvxipg once-jobs 2\r\n" + kNewsLine + "\r\n", false, 0, {}},
        {"header with a blank after it", "zrvxipg once-jobs 1 \r\n", false, 0, {}},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF" + Text({kNewsLine}), false, 0, {}},
        {"an empty line before the header", "\r\n" + Text({kNewsLine}), false, 0, {}},
        {"entries without the header", kNewsLine + "\r\n", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<OnceJobList> read = ReadOnceJobs(c.text);
        ASSERT_EQ(read.has_value(), c.read);
        if (!read)
            continue;
        EXPECT_EQ(read->jobs.size(), c.entries);
        EXPECT_EQ(read->foreign, c.foreign);
    }
    const std::optional<OnceJobList> lf = ReadOnceJobs(Text({kNewsLine, kMorningLine}, "\n"));
    ASSERT_TRUE(lf);
    EXPECT_TRUE(lf->jobs == (std::vector<OnceJob>{Entry(kNews, Moment(2027, 1, 15, 21, 15)),
                                                  Entry(kMorning, Moment(2027, 1, 16, 7, 30))}));
}

TEST(OnceJobsText, ReadsNothingOverTheReadLimit) {
    std::string text = Text({});
    text += std::string(kOnceJobsReadLimit - text.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(text.size(), kOnceJobsReadLimit);
    const std::optional<OnceJobList> atLimit = ReadOnceJobs(text);
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->foreign.size(), 1u);
    EXPECT_FALSE(ReadOnceJobs(text + "\n"));

    // Written back with LF grown to CR LF, the foreign lines would take the file past the limit: they
    // are left out, so that the entries stay readable.
    std::string lf = Text({});
    while (lf.size() < kOnceJobsReadLimit - 100)
        lf += std::string(60, 'y') + "\n";
    std::optional<OnceJobList> read = ReadOnceJobs(lf);
    ASSERT_TRUE(read);
    read->jobs.push_back(
        OnceJob{ToBytes(TimedJob(15 + 9, 20, 30, 21, 15, "News")), OnceMoment{2027, 1, 15, 21, 15}});
    EXPECT_GT(OnceJobsText(*read).size(), kOnceJobsReadLimit);
    const std::optional<std::string> written = OnceJobsFileText(*read);
    ASSERT_TRUE(written);
    const std::optional<OnceJobList> again = ReadOnceJobs(*written);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->jobs, read->jobs);
    EXPECT_TRUE(again->foreign.empty());
    EXPECT_EQ(OnceJobsFileText(OnceJobList{read->jobs, {"short"}}),
              OnceJobsText(OnceJobList{read->jobs, {"short"}}));
}

// Each line differs from kNewsLine in one place; only the exact form is an entry.
TEST(OnceJobsText, OnlyTheExactFormIsAnEntry) {
    const std::string tail = " 4e657773 - - -";  // the texts
    const std::string hex2048 = std::string(2046, 'a') + "01";
    struct Case {
        std::string line;
        bool entry;
    };
    const Case cases[] = {
        {kNewsLine, true},
        {"2028-02-29 00:00 9 20 30 21 15 6 0" + tail, true},
        {"0000-01-01 00:00 9 20 30 21 15 6 0" + tail, true},
        {"2027-01-15 21:15 -2147483648 2147483647 0 -1 15 6 0" + tail, true},
        {"2027-01-15 21:15 9 20 30 21 15 6 0 " + hex2048 + " - - " + hex2048, true},
        {"2027-01-15 21:15 9 20 30 21 15 6 0 4e657773 - -", false},
        {kNewsLine + " -", false},
        {kNewsLine + " ", false},
        {" " + kNewsLine, false},
        {"2027-01-15  21:15 9 20 30 21 15 6 0" + tail, false},
        {"2027-01-15\t21:15 9 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:15 9 20 30 21 15 6 x" + tail, false},
        {"2027-01-15 21:15 +9 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:15 09 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:15 -0 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:15 - 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:15 2147483648 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:15 -2147483649 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:15 99999999999 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:15 9 20 30 21 15 6 0 4e65777 - - -", false},
        {"2027-01-15 21:15 9 20 30 21 15 6 0 4E657773 - - -", false},
        {"2027-01-15 21:15 9 20 30 21 15 6 0 4e65777300 - - -", false},
        {"2027-01-15 21:15 9 20 30 21 15 6 0 00 - - -", false},
        {"2027-01-15 21:15 9 20 30 21 15 6 0 4g657773 - - -", false},
        {"2027-01-15 21:15 9 20 30 21 15 6 0 -- - - -", false},
        {"2027-01-15 21:15 9 20 30 21 15 6 0 " + hex2048 + "01 - - -", false},
        {"2027-02-29 21:15 9 20 30 21 15 6 0" + tail, false},
        {"2027-04-31 21:15 9 20 30 21 15 6 0" + tail, false},
        {"2027-13-01 21:15 9 20 30 21 15 6 0" + tail, false},
        {"2027-00-10 21:15 9 20 30 21 15 6 0" + tail, false},
        {"2027-01-00 21:15 9 20 30 21 15 6 0" + tail, false},
        {"2027-1-15 21:15 9 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 24:00 9 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:60 9 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21-15 9 20 30 21 15 6 0" + tail, false},
        {"2027/01/15 21:15 9 20 30 21 15 6 0" + tail, false},
        {"2027-01-15 21:1 9 20 30 21 15 6 0" + tail, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<OnceJobList> read = ReadOnceJobs(Text({c.line}));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->jobs.size(), c.entry ? 1u : 0u);
        EXPECT_EQ(read->foreign, c.entry ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        // An entry is written back as the very line it was read from.
        if (c.entry) {
            EXPECT_EQ(OnceJobsText(*read), Text({c.line}));
        }
    }
}

TEST(OnceIsOver, OnlyOnceTheEndMinuteHasPassed) {
    struct Case {
        OnceMoment moment;
        LocalTime now;
        bool over;
    };
    const Case cases[] = {
        {Moment(2027, 1, 15, 21, 15), At(2027, 1, 15, Fri, 21, 14, 59), false},
        {Moment(2027, 1, 15, 21, 15), At(2027, 1, 15, Fri, 21, 15, 0), false},
        {Moment(2027, 1, 15, 21, 15), At(2027, 1, 15, Fri, 21, 15, 1), true},
        {Moment(2027, 1, 15, 21, 15), At(2027, 1, 16, Sat, 0, 0, 0), true},
        {Moment(2027, 1, 15, 21, 15), At(2026, 12, 31, Thu, 23, 59, 59), false},
        // Month 1 is January in a moment, 0 in the clock.
        {Moment(2027, 2, 1, 0, 0), At(2027, 1, 31, Sun, 23, 59, 59), false},
        {Moment(2027, 2, 1, 0, 0), At(2027, 2, 1, Mon, 0, 0, 1), true},
        {Moment(2026, 12, 31, 23, 59), At(2027, 1, 1, Fri, 0, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.moment) + " at " + std::to_string(c.now.Hour) + ":" +
                     std::to_string(c.now.Minute) + ":" + std::to_string(c.now.Second));
        EXPECT_EQ(IsOver(c.moment, c.now), c.over);
    }
}

TEST(OnceOverMoment, FirstEndOrTheGuideDaysEnd) {
    const LocalTime friday = At(2027, 1, 15, Fri, 18, 0);
    const std::optional<BroadcastDay> noGuide;
    struct Case {
        const char* what;
        ScheduleJob job;
        LocalTime now;
        std::optional<BroadcastDay> guide;
        const char* over;
    };
    const Case cases[] = {
        {"today", TimedJob(6, 20, 30, 21, 15), friday, noGuide, "2027-01-15 21:15"},
        {"tomorrow", TimedJob(0, 20, 30, 21, 15), At(2027, 1, 15, Fri, 22, 0), noGuide, "2027-01-16 21:15"},
        {"next month", TimedJob(15 + 9, 20, 30, 21, 15), At(2027, 1, 15, Fri, 22, 0), noGuide,
         "2027-02-15 21:15"},
        {"end past midnight", TimedJob(0, 23, 30, 0, 15), friday, noGuide, "2027-01-16 00:15"},
        {"end equal to the start", TimedJob(0, 20, 0, 20, 0), friday, noGuide, "2027-01-16 20:00"},
        {"no end: its start", TimedJob(0, 20, 0, 24, 0), friday, noGuide, "2027-01-15 20:00"},
        {"over the year's end", TimedJob(0, 23, 50, 0, 10), At(2026, 12, 31, Thu, 23, 0), noGuide,
         "2027-01-01 00:10"},
        {"guide day a month ahead", TimedJob(20 + 9, 20, 30, 21, 15), friday, BroadcastDay{2027, 3, 20},
         "2027-03-20 21:15"},
        {"guide day passed: the first recording", TimedJob(20 + 9, 20, 30, 21, 15), friday,
         BroadcastDay{2027, 1, 8}, "2027-01-20 21:15"},
        {"guide day today", TimedJob(6, 20, 30, 21, 15), friday, BroadcastDay{2027, 1, 15},
         "2027-01-15 21:15"},
        {"guide day, end past midnight on new year's eve", TimedJob(5, 23, 30, 0, 15), friday,
         BroadcastDay{2027, 12, 31}, "2028-01-01 00:15"},
        {"guide day 28 February", TimedJob(1, 23, 0, 1, 0), friday, BroadcastDay{2027, 2, 28},
         "2027-03-01 01:00"},
        {"guide day 28 February of a leap year", TimedJob(2, 23, 0, 1, 0), friday, BroadcastDay{2028, 2, 28},
         "2028-02-29 01:00"},
        {"guide day, end equal to the start", TimedJob(7, 20, 0, 20, 0), friday, BroadcastDay{2027, 2, 20},
         "2027-02-21 20:00"},
        {"guide day, no end", TimedJob(7, 20, 0, -1, 0), friday, BroadcastDay{2027, 2, 20},
         "2027-02-20 20:00"},
        // The guide's day is the calendar day: a late-night start on it is not the next day's.
        {"late night after a guide day", TimedJob(7, 1, 10, 2, 0), At(2027, 1, 15, Fri, 21, 0),
         BroadcastDay{2027, 2, 20}, "2027-02-20 02:00"},
        {"guide day that is no day", TimedJob(6, 20, 30, 21, 15), friday, BroadcastDay{2027, 2, 30},
         "2027-01-15 21:15"},
        {"no start", TimedJob(6, 25, 0, 21, 15), friday, noGuide, "none"},
        {"no start, guide day", TimedJob(6, 20, -1, 21, 15), friday, BroadcastDay{2027, 3, 20}, "none"},
        {"no next start", TimedJob(-400, 20, 30, 21, 15), friday, BroadcastDay{2027, 3, 20}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Show(OverMomentOf(c.job, c.now, c.guide)), c.over);
    }
}

class OncePlanRemoval : public testing::Test {
protected:
    using Listed = std::vector<std::optional<JobBytes>>;

    static OnceJobList ListOf(const std::vector<OnceJob>& entries) { return OnceJobList{entries, {"x y"}}; }

    const LocalTime now_ = At(2027, 1, 15, Fri, 21, 0);
    const OnceMoment over_ = Moment(2027, 1, 14, 21, 15);
    const OnceMoment notOver_ = Moment(2027, 1, 15, 21, 15);
    const JobBytes news_ = ToBytes(kNews);
    const JobBytes morning_ = ToBytes(kMorning);
    const JobBytes changed_ = ToBytes(TimedJob(6, 20, 30, 21, 20, "News", 9));
};

TEST_F(OncePlanRemoval, EachEntryNamesOneJob) {
    const OnceJob newsOver{news_, over_};
    const OnceJob newsNotOver{news_, notOver_};
    struct Case {
        const char* what;
        Listed listed;
        std::vector<OnceJob> entries;
        std::vector<std::size_t> remove;
        std::vector<std::size_t> kept;  // indices into entries
        bool changed;
    };
    const Case cases[] = {
        {"over: removed, entry kept", {morning_, news_}, {newsOver}, {1}, {0}, true},
        {"not over: kept", {news_}, {newsNotOver}, {}, {0}, false},
        {"job changed: entry dropped", {changed_}, {newsNotOver}, {}, {}, true},
        {"job changed, over: nothing removed", {changed_}, {newsOver}, {}, {0}, false},
        {"job gone: entry dropped", {morning_}, {newsNotOver}, {}, {}, true},
        {"two equal jobs, two over entries",
         {news_, morning_, news_},
         {newsOver, newsOver},
         {0, 2},
         {0, 1},
         true},
        {"two equal jobs, one over entry", {news_, news_}, {newsOver}, {0}, {0}, true},
        {"an equal entry not over keeps its job", {news_}, {newsOver, newsNotOver}, {}, {0, 1}, false},
        {"the entry not over takes the first job",
         {news_, news_},
         {newsOver, newsNotOver},
         {1},
         {0, 1},
         true},
        {"an entry not over names one job only", {news_, news_}, {newsNotOver, newsOver}, {1}, {0, 1}, true},
        {"a key without a record", {std::nullopt, news_}, {newsOver}, {1}, {0}, true},
        {"only keys without records", {std::nullopt, std::nullopt}, {newsOver, newsNotOver}, {}, {0}, true},
        {"over and not over of two jobs",
         {morning_, news_},
         {OnceJob{morning_, notOver_}, newsOver},
         {1},
         {0, 1},
         true},
        {"no entries", {news_}, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OnceJobList list = ListOf(c.entries);
        const OnceRemoval r = PlanOnceRemoval(c.listed, list, now_);
        EXPECT_EQ(r.remove, c.remove);
        std::vector<OnceJob> kept;
        for (const std::size_t i : c.kept)
            kept.push_back(c.entries[i]);
        EXPECT_TRUE(r.kept.jobs == kept);
        EXPECT_EQ(r.kept.foreign, list.foreign);
        EXPECT_EQ(r.changed, c.changed);
    }
}

TEST_F(OncePlanRemoval, OverEntryWithoutJobStays31Days) {
    struct Case {
        OnceMoment over;
        LocalTime now;
        bool kept;
    };
    const Case cases[] = {
        {Moment(2026, 12, 15, 21, 0), At(2027, 1, 14, Thu, 23, 59, 59), true},
        {Moment(2026, 12, 15, 21, 0), At(2027, 1, 15, Fri, 21, 0, 0), true},
        {Moment(2026, 12, 15, 21, 0), At(2027, 1, 15, Fri, 21, 0, 1), false},
        // 31 days, not a month: February has 28 or 29.
        {Moment(2027, 2, 10, 8, 0), At(2027, 3, 13, Sat, 8, 0, 0), true},
        {Moment(2027, 2, 10, 8, 0), At(2027, 3, 13, Sat, 8, 0, 1), false},
        {Moment(2028, 2, 10, 8, 0), At(2028, 3, 12, Sun, 8, 0, 0), true},
        {Moment(2028, 2, 10, 8, 0), At(2028, 3, 12, Sun, 8, 1, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.over) + " at " + std::to_string(c.now.Month + 1) + "-" +
                     std::to_string(c.now.Day));
        const OnceRemoval r = PlanOnceRemoval({morning_}, ListOf({OnceJob{news_, c.over}}), c.now);
        EXPECT_TRUE(r.remove.empty());
        EXPECT_EQ(r.kept.jobs.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(r.changed, !c.kept);
    }
}

// Another program writes the removed job back: it is over still, so it goes again.
TEST_F(OncePlanRemoval, JobWrittenBackIsRemovedAgain) {
    const OnceRemoval first = PlanOnceRemoval({news_}, ListOf({OnceJob{news_, over_}}), now_);
    EXPECT_EQ(first.remove, std::vector<std::size_t>{0});
    ASSERT_EQ(first.kept.jobs.size(), 1u);

    const OnceRemoval gone = PlanOnceRemoval({}, first.kept, now_);
    EXPECT_TRUE(gone.remove.empty());
    EXPECT_FALSE(gone.changed);

    const OnceRemoval back = PlanOnceRemoval({morning_, news_}, gone.kept, At(2027, 1, 20, Wed, 9, 0));
    EXPECT_EQ(back.remove, std::vector<std::size_t>{1});
    EXPECT_EQ(back.kept.jobs.size(), 1u);

    const OnceRemoval late = PlanOnceRemoval({}, back.kept, At(2027, 2, 16, Tue, 9, 0));
    EXPECT_TRUE(late.kept.jobs.empty());
    EXPECT_TRUE(late.changed);
}

TEST_F(OncePlanRemoval, ThirtyListedThreeOver) {
    Listed listed;
    std::vector<OnceJob> entries;
    for (int n = 0; n < 30; ++n) {
        listed.push_back(ToBytes(TimedJob(0, n % 24, n, n % 24, n + 30, "Job " + std::to_string(n))));
        const bool over = n == 4 || n == 17 || n == 29;
        // Entries in the opposite order of the list, so that the removal's order is its own.
        entries.insert(entries.begin(), OnceJob{*listed.back(), over ? over_ : notOver_});
    }
    const OnceRemoval r = PlanOnceRemoval(listed, ListOf(entries), now_);
    EXPECT_EQ(r.remove, (std::vector<std::size_t>{4, 17, 29}));
    EXPECT_TRUE(r.kept.jobs == entries);
    EXPECT_TRUE(r.changed);
}

TEST(OnceAddStoredJobs, StoringAnewDropsOverEntriesOfThatJob) {
    const LocalTime now = At(2027, 1, 15, Fri, 21, 0);
    const OnceJob newsOver = Entry(kNews, Moment(2027, 1, 14, 21, 15));
    const OnceJob newsNotOver = Entry(kNews, Moment(2027, 1, 15, 21, 15));
    const OnceJob morningOver = Entry(kMorning, Moment(2027, 1, 14, 7, 30));
    const OnceJob added = Entry(kNews, Moment(2027, 1, 22, 21, 15));
    OnceJobList list{{newsOver, newsNotOver, morningOver, newsOver}, {"foreign"}};
    AddStoredJobs(list, {ToBytes(TimedJob(0, 1, 0, 2, 0)), ToBytes(kNews)}, {added}, now);
    EXPECT_TRUE(list.jobs == (std::vector<OnceJob>{newsNotOver, morningOver, added}));
    EXPECT_EQ(list.foreign, std::vector<std::string>{"foreign"});

    // Nothing stored anew: the entries added follow the list, which stays as it was.
    OnceJobList same{{newsOver}, {}};
    AddStoredJobs(same, {}, {added, added}, now);
    EXPECT_TRUE(same.jobs == (std::vector<OnceJob>{newsOver, added, added}));
}

}  // namespace
