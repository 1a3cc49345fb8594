// The wizard's run from start to exit on the real zrvxipg.exe: page titles through the string-table
// component, Cancel, and the hand-over to the recorder window after Finish.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/e2e_fixture_win.h"

namespace e2e {
namespace {

using wizard_driver::Wizard;
using Mode = RecorderStandin::Mode;

constexpr char kTranslatedSchedule[] = "Zeitplan-Einstellung";
constexpr char kTranslatedProfile[] = "Profil w\xE4hlen";  // an ANSI byte beyond ASCII

class WizardRunTest : public WizardE2eTest {
protected:
    // An entry path with quotes around it, as a program guide hands it over.
    std::string EntryArgument() const { return Quoted(temp_.File("no-such-entry.txt")); }
};

// ---- page titles ------------------------------------------------------------------------------

struct TitleCase {
    const char* name;
    bool registerServer;
    bool languageFile;
    bool installDirRecorded;
    const char* scheduleTitle;
    const char* profileTitle;
    friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }
};

class PageTitleTest : public WizardRunTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(PageTitleTest, TitlesOfBothPages) {
    const TitleCase& c = GetParam();
    if (c.languageFile) {
        WriteLanguageFile(
            {{"Schedule Setting", kTranslatedSchedule}, {"Profile Setting", kTranslatedProfile}});
    }
    if (c.registerServer) {
        RegisterLanguageServer();
    }
    if (!c.installDirRecorded) {
        ASSERT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, kCompanyKey), ERROR_SUCCESS);
    }
    LaunchWizard(EntryArgument());
    Wizard w = WaitForWizard();
    w.WaitForTitle(c.scheduleTitle);
    EXPECT_EQ(w.PageIndex(), 0);
    w.Next();
    w.WaitForTitle(c.profileTitle);
    w.Back();
    w.WaitForTitle(c.scheduleTitle);
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Component, PageTitleTest,
    ::testing::Values(
        TitleCase{"Translated", true, true, true, kTranslatedSchedule, kTranslatedProfile},
        TitleCase{"NoComponent", false, true, true, "Schedule Setting", "Profile Setting"},
        TitleCase{"NoLanguageFile", true, false, true, "Schedule Setting", "Profile Setting"},
        // The component is asked for plain "language.txt", which is not the installation's file.
        TitleCase{"NoInstallDir", true, true, false, "Schedule Setting", "Profile Setting"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// ---- Cancel -----------------------------------------------------------------------------------

class CancelTest : public WizardRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(CancelTest, LeavesTheRegistryAsItWasAndSendsNothing) {
    ScheduleJob stored;
    stored.Channel = 12;
    SetJobText(stored.ProgramName, "Late Film");
    stored.StartHour = 23;
    stored.EndHour = 1;
    stored.DateCode = 3;
    SetJobText(stored.OutputPath, "C:\\Rec\\late.mpg");
    WriteJob("Job1", stored);
    RecorderStandin& recorder = StartRecorder();
    const std::string userBefore = DumpUserKeys();
    const std::string machineBefore = DumpKey(HKEY_LOCAL_MACHINE, kCompanyKey);
    ASSERT_NE(userBefore.find("ScheduleJobList\\Job1"), std::string::npos);

    LaunchWizard(EntryArgument());
    Wizard w = WaitForWizard();
    for (int page = 0; page < GetParam(); ++page) {
        w.Next();
    }
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(DumpUserKeys(), userBefore);
    EXPECT_EQ(DumpKey(HKEY_LOCAL_MACHINE, kCompanyKey), machineBefore);
    EXPECT_TRUE(recorder.Received().empty());
}

INSTANTIATE_TEST_SUITE_P(OnPage, CancelTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("First") : std::string("Second");
                         });

// ---- Finish and the recorder ------------------------------------------------------------------

TEST_F(WizardRunTest, FinishSendsTheStoredRecordOnceToTheRecorder) {
    RecorderStandin& recorder = StartRecorder();
    LaunchWizard(EntryArgument());
    Wizard w = WaitForWizard();
    ChooseDayAndStart(w);
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);

    const auto received = recorder.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wParam, 0u);  // the application has no main window
    EXPECT_EQ(received[0].dwData, 0u);
    EXPECT_EQ(received[0].cbData, kJobRecordSize);
    const std::vector<StoredJob> jobs = ReadJobList();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].key, "Job1");
    EXPECT_EQ(jobs[0].type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(jobs[0].data, received[0].bytes);  // the message carries the job as it was stored
}

TEST_F(WizardRunTest, FinishWithoutARecorderWindowSendsNothing) {
    // A window of the recorder's class with another title is not the recorder's main window.
    RecorderStandin& decoy = StartRecorder(Mode::Answering, "Zorvix II - Busy");
    LaunchWizard(EntryArgument());
    Wizard w = WaitForWizard();
    ChooseDayAndStart(w);
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_TRUE(decoy.Received().empty());
    EXPECT_EQ(ReadJobList().size(), 1u);  // stored all the same
}

struct HangCase {
    const char* name;
    Mode mode;
    ULONGLONG minWaitMs;  // from the closed sheet to the exit
    std::size_t received;
    friend void PrintTo(const HangCase& c, std::ostream* os) { *os << c.name; }
};

class HungRecorderTest : public WizardRunTest, public ::testing::WithParamInterface<HangCase> {};

TEST_P(HungRecorderTest, WizardGivesUpAndEndsWithTheJobStored) {
    const HangCase& c = GetParam();
    RecorderStandin& recorder = StartRecorder(c.mode);
    LaunchWizard(EntryArgument());
    Wizard w = WaitForWizard();
    ChooseDayAndStart(w);
    w.Next();
    w.Finish();
    const ULONGLONG closed = GetTickCount64();
    EXPECT_EQ(WaitForWizardExit(30000), 0u);
    const ULONGLONG waited = GetTickCount64() - closed;
    EXPECT_GE(waited, c.minWaitMs);
    EXPECT_LT(waited, 25000u);
    EXPECT_EQ(recorder.Received().size(), c.received);
    EXPECT_EQ(ReadJobList().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Hang, HungRecorderTest,
    ::testing::Values(
        // Takes the message and never answers: the wizard waits its ten seconds, then goes.
        HangCase{"StopsInTheHandler", Mode::HangOnCopyData, 9000, 1},
        // Has not looked at its queue for long: the wizard may give up without waiting.
        HangCase{"NeverPumps", Mode::Hung, 0, 0}),
    [](const ::testing::TestParamInfo<HangCase>& info) { return std::string(info.param.name); });

// ---- the command line -------------------------------------------------------------------------

class CommandLineTest : public WizardRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommandLineTest, WizardRunsWithoutAReadableEntry) {
    LaunchWizard(GetParam());
    Wizard w = WaitForWizard();
    w.WaitForTitle("Schedule Setting");
    ChooseDayAndStart(w);
    w.Next();
    w.WaitForTitle("Profile Setting");
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(ReadJobList().size(), 1u);
}

std::string EntryCaseName(const ::testing::TestParamInfo<const char*>& info) {
    static const char* const kNames[] = {"Empty", "MissingFile", "Directory"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Entry, CommandLineTest,
                         ::testing::Values("", "\"C:\\no such folder\\entry.txt\"", "C:\\"), EntryCaseName);

}  // namespace
}  // namespace e2e
