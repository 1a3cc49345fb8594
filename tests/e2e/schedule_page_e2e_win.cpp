// The schedule page on the real zrvxipg.exe: what an entry file and the channel map put into the
// stored job, a typed output path, and the name composed again when the user changes a list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "res/resource.h"
#include "support/locale_format_win.h"

namespace e2e {
namespace {

using wizard_driver::Wizard;

constexpr char kChannelMap[] =
    "ARD 001\r\nZDF 002\r\nChannel Nine 009\r\nCity TV 011\r\nNews 24 054\r\n"
    // The station with two trailing blanks twice: the later line decides.
    "News 24   077\r\nNews 24  |123\r\n";

const EntryText kEveningNews{"Channel Nine", "15", "20:30", "21:15", "The Evening News"};

class SchedulePageTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        WriteInstallFile("conv.txt", kChannelMap);
    }
    std::string InWorkDir(const std::string& name) const { return WorkDir() + "\\" + name; }
    void ExpectOnlyJob(const ScheduleJob& want) const {
        const std::vector<StoredJob> list = ReadJobList();
        ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
        EXPECT_TRUE(IsStoredRecord(list[0], want));
    }
};

// ---- the entry as read ------------------------------------------------------------------------

struct EntryCase {
    const char* name;
    EntryText entry;
    bool workDirEndsInBackslash;
    const char* channelItem;  // what the channel list shows
    JobValues want;           // outputPath relative to the recording directory
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class EntryFileTest : public SchedulePageTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryFileTest, FinishStoresWhatTheEntryAndTheMapGive) {
    const EntryCase& c = GetParam();
    if (c.workDirEndsInBackslash) {
        SetString(HKEY_CURRENT_USER, std::string(kProductKey) + "\\WorkDir", "", WorkDir() + "\\");
    }
    JobValues want = c.want;
    want.outputPath = InWorkDir(want.outputPath);

    LaunchWizard(EntryArgument(c.entry));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_STATION), c.entry.station);
    EXPECT_EQ(w.ComboText(IDC_CHANNEL), c.channelItem);
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), want.outputPath);
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    ExpectOnlyJob(want.Record());
}

JobValues Job(int channel, const char* program, int startHour, int startMinute, int endHour, int endMinute,
              int dateCode, const char* outputName) {
    JobValues v;
    v.channel = channel;
    v.programName = program;
    v.startHour = startHour;
    v.startMinute = startMinute;
    v.endHour = endHour;
    v.endMinute = endMinute;
    v.dateCode = dateCode;
    v.outputPath = outputName;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Entry, EntryFileTest,
    ::testing::Values(
        EntryCase{"EveningNews", kEveningNews, false, "CH: 010", EveningNewsJob()},
        // A title that no file name may hold: the composed name gets "_" for ":" and "?", the job's
        // program name keeps them. Day "01" is the first day; lines end in LF alone.
        EntryCase{
            "UnsafeTitle",
            {"City TV", "01", "07:05", "08:00", "Law: Special Unit?", "\n"},
            false,
            "CH: 012",
            Job(12, "Law: Special Unit?", 7, 5, 8, 0, 1 + 9, "Law_ Special Unit__CH_012_D01_07_05.mpg")},
        // Trailing blanks are part of the station; the last of its map lines gives 123, the last
        // channel. Day "31" is the last; the recording directory already ends in a backslash.
        EntryCase{"StationWithBlanksAndTheLastChannel",
                  {"News 24  ", "31", "23:59", "00:00", "Night Desk"},
                  true,
                  "CH: 124",
                  Job(124, "Night Desk", 23, 59, 0, 0, 31 + 9, "Night Desk_CH_124_D31_23_59.mpg")}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// An entry in UTF-8 is read in the code page: its station finds the map's line in code page 1252,
// and a character that 1252 cannot spell shows as "?" and goes into the file name as "_".
TEST_F(SchedulePageTest, AnEntryInUtf8IsReadInTheCodePage) {
    WriteInstallFile("conv.txt", "T\xE9l\xE9 5 005\r\n");
    LaunchWizard(EntryArgument(
        {"T\xC3\xA9l\xC3\xA9 5", "15", "20:30", "21:15", "Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC"}));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_STATION), "T\xE9l\xE9 5");
    EXPECT_EQ(w.ComboText(IDC_CHANNEL), "CH: 006");
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), "Caf\xE9 ??");
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    JobValues want = Job(6, "Caf\xE9 ??", 20, 30, 21, 15, 15 + 9, "");
    want.outputPath = InWorkDir("Caf\xE9 ___CH_006_D15_20_30.mpg");
    ExpectOnlyJob(want.Record());
}

// An entry in a folder whose name the code page cannot spell (Korean, under code page 1252) is
// opened by the wide command line.
TEST_F(SchedulePageTest, AnEntryInAFolderTheCodePageCannotSpellIsRead) {
    const std::wstring folder = Wide(temp_.Path()) + L"\\\xD55C\xAD6D";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring path = folder + L"\\entry.txt";
    {
        std::ofstream out(std::filesystem::path(path), std::ios::binary);
        out << kEveningNews.Bytes();
        ASSERT_TRUE(out.flush());
    }
    wizard_ = ChildProcess(FindBinary("zrvxipg.exe"), L"\"" + path + L"\"");
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_STATION), kEveningNews.station);
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), kEveningNews.programName);
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    JobValues want = EveningNewsJob();
    want.outputPath = InWorkDir(want.outputPath);
    ExpectOnlyJob(want.Record());
}

// ---- what the user changes --------------------------------------------------------------------

TEST_F(SchedulePageTest, ATypedOutputPathIsWhatIsStored) {
    const std::string typed = "D:\\Archive\\Evening News, 16th.mpg";
    LaunchWizard(EntryArgument(kEveningNews));
    Wizard w = WaitForWizard();
    w.SetText(IDC_OUTPUT_FILE, "");
    w.Type(IDC_OUTPUT_FILE, typed);
    // End time and mode take no part in the name: changing them keeps the typed path.
    w.SelectCombo(IDC_END_HOUR, 22);
    w.SelectCombo(IDC_MODE, 1);
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), typed);
    w.Next();
    w.Back();
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), typed);
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);

    JobValues want = EveningNewsJob();
    want.outputPath = typed;
    want.endHour = 22;
    want.enableMode = 1;
    ExpectOnlyJob(want.Record());
}

TEST_F(SchedulePageTest, ChangingTheScheduleComposesTheNameAgain) {
    LaunchWizard(EntryArgument(kEveningNews));
    Wizard w = WaitForWizard();
    // A typed path lasts until the next change of channel, day, start or program name.
    w.SetText(IDC_OUTPUT_FILE, "D:\\typed.mpg");
    w.SelectCombo(IDC_CHANNEL, 20);
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), InWorkDir("The Evening News_CH_022_D15_20_30.mpg"));
    w.SelectCombo(IDC_DAY, 0);
    w.SelectCombo(IDC_START_HOUR, 6);
    w.SelectCombo(IDC_START_MINUTE, 45);
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), InWorkDir("The Evening News_CH_022_D01_06_45.mpg"));
    w.Type(IDC_PROGRAM_NAME, "?");
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), InWorkDir("The Evening News__CH_022_D01_06_45.mpg"));
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);

    JobValues want = EveningNewsJob();
    want.channel = 22;
    want.programName = "The Evening News?";
    want.startHour = 6;
    want.startMinute = 45;
    want.dateCode = 1 + 9;
    want.outputPath = InWorkDir("The Evening News__CH_022_D01_06_45.mpg");
    ExpectOnlyJob(want.Record());
}

// ---- when the job records, and what it clashes with ------------------------------------------

TEST_F(SchedulePageTest, TheLinesSayWhenTheJobRecordsAndWhatItClashesWith) {
    ScheduleJob news;
    news.Channel = 9;
    SetJobText(news.ProgramName, "The News");
    news.DateCode = 15 + 9;  // on the 15th, as the entry
    news.StartHour = 20;
    news.EndHour = 21;
    WriteJob("Job1", news);
    const std::string before = DumpUserKeys();

    LaunchWizard(EntryArgument(kEveningNews));
    Wizard w = WaitForWizard();
    // The day and the clock of the run decide the date; the native and page tests pin those.
    const std::string next = w.Text(IDC_NEXT_RECORDING);
    EXPECT_EQ(next.rfind("Next recording: ", 0), 0u) << next;
    EXPECT_NE(next.find(", " + LocaleTime(20, 30) + " to " + LocaleTime(21, 15) + ", then monthly on day 15"),
              std::string::npos)
        << next;
    const std::string clash = w.Text(IDC_CLASH);
    EXPECT_EQ(clash.rfind("Overlaps \"The News\" on channel 9, ", 0), 0u) << clash;
    EXPECT_NE(clash.find(" " + LocaleTime(20, 0) + " to " + LocaleTime(21, 0)), std::string::npos) << clash;

    w.SelectCombo(IDC_DAY, 0);
    EXPECT_EQ(w.Text(IDC_CLASH), "");
    EXPECT_NE(w.Text(IDC_NEXT_RECORDING).find("then monthly on day 1"), std::string::npos);
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(DumpUserKeys(), before);
}

TEST_F(SchedulePageTest, LookingForClashesCreatesNoList) {
    const std::string before = DumpUserKeys();
    LaunchWizard(EntryArgument(kEveningNews));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_CLASH), "");
    w.SelectCombo(IDC_START_HOUR, 6);
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(DumpUserKeys(), before);
    EXPECT_EQ(before.find("ScheduleJobList"), std::string::npos);
}

}  // namespace
}  // namespace e2e
