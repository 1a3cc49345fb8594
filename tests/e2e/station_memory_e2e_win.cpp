// The wizard's own channel map on the real zrvxipg.exe: a station that conv.txt lacks keeps the
// channel the user chose at Finish, conv.txt still decides what it knows, Cancel keeps nothing,
// wizards finishing together each keep their station, and a map that cannot be written costs the
// user nothing but the memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "res/resource.h"

namespace e2e {
namespace {

using wizard_driver::Wizard;

// The two notes the schedule page shows beside the channel. A station that conv.txt knows gets
// neither, so its note is the empty string.
const char kWillBeRemembered[] = "Station not in the channel map: the channel you choose will be remembered.";
const char kRemembered[] = "Channel remembered from your earlier choice for this station.";

// Each test starts from a conv.txt that knows ARD and Channel Nine but not Sky Movies. One choice
// appears as three numbers: combo index 20 is written to the own map as 021, while the stored job
// and the combo's text both say 22.
class StationMemoryTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        WriteInstallFile("conv.txt", "ARD 001\r\nChannel Nine 009\r\n");
    }

    // Tests with two wizards pass different file names, so that each wizard has an entry of its
    // own.
    std::string Entry(const std::string& station, const std::string& fileName = "entry.txt") const {
        return EntryArgument({station, "15", "20:30", "21:15", "Film"}, fileName);
    }

    // The map's folder, made as the wizard makes it.
    void MakeOwnStationFolder() const {
        // CreateDirectoryW makes only the last level and fails if it is already there, so call
        // this at most once per test, with the parent folder in place. A failed ASSERT here leaves
        // only this helper, not the calling test.
        const std::wstring map = OwnStationMapPath();
        ASSERT_TRUE(CreateDirectoryW(map.substr(0, map.rfind(L'\\')).c_str(), nullptr));
    }

    // The channel of the one stored job.
    int StoredChannel() {
        const std::vector<StoredJob> list = ReadJobList();
        // The size is tested first because list[0] needs an element. ADD_FAILURE stands in for
        // ASSERT, which cannot be used in a function that returns a value; the 0 returned then
        // fails the caller's comparison as well.
        if (list.size() != 1 || !list[0].IsRecord()) {
            ADD_FAILURE() << "expected one stored job" << DumpUserKeys();
            return 0;
        }
        return list[0].Record().Channel;
    }
};

TEST_F(StationMemoryTest, AStationChosenOnceIsPreselectedAndAChangedChoiceReplacesIt) {
    // A folder whose name the code page cannot spell (the tests run in 1252).
    UseAppData(Wide(temp_.Path()) + L"\\\u6771\u4eac");
    const std::string entry = Entry("Sky Movies");

    LaunchWizard(entry);
    Wizard first = WaitForWizard();
    // No channel is preselected while neither map knows the station.
    EXPECT_EQ(first.ComboSelection(IDC_CHANNEL), -1);
    EXPECT_EQ(first.Text(IDC_STATION_NOTE), kWillBeRemembered);
    first.SelectCombo(IDC_CHANNEL, 20);
    first.Next();
    first.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(StoredChannel(), 22);
    EXPECT_EQ(OwnStationMap(), "Sky Movies 021\r\n") << "a line conv.txt can take as it is";

    // The same entry in a new process: the channel can only come from what the first run left on
    // disk.
    LaunchWizard(entry);
    Wizard second = WaitForWizard();
    EXPECT_EQ(second.ComboText(IDC_CHANNEL), "CH: 022");
    EXPECT_EQ(second.Text(IDC_STATION_NOTE), kRemembered);
    second.SelectCombo(IDC_CHANNEL, 30);
    second.Next();
    second.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    // The whole file is compared, so a second line added after the old 021 would fail too.
    // StoredChannel is not used here, as it accepts only a list of exactly one job.
    EXPECT_EQ(OwnStationMap(), "Sky Movies 031\r\n");

    LaunchWizard(entry);
    Wizard third = WaitForWizard();
    EXPECT_EQ(third.ComboText(IDC_CHANNEL), "CH: 032");
    third.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
}

TEST_F(StationMemoryTest, AConvTxtLineAlwaysWins) {
    // The own map contradicts conv.txt on Channel Nine: 004 would show as CH: 005, 009 shows as
    // CH: 010.
    const std::string before = "Channel Nine 004\r\nSky Movies 021\r\n";
    MakeOwnStationFolder();
    WriteFileBytes(OwnStationMapPath(), before);

    LaunchWizard(Entry("Channel Nine"));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.ComboText(IDC_CHANNEL), "CH: 010") << "conv.txt's 009, not the own map's 004";
    EXPECT_EQ(w.Text(IDC_STATION_NOTE), "");
    // Index 5 would be remembered as 006, so a wrongly learnt choice would change the map.
    w.SelectCombo(IDC_CHANNEL, 5);
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(StoredChannel(), 7);
    EXPECT_EQ(OwnStationMap(), before) << "what conv.txt knows is never remembered";
}

TEST_F(StationMemoryTest, CancelLearnsNothing) {
    LaunchWizard(Entry("Sky Movies"));
    Wizard w = WaitForWizard();
    w.SelectCombo(IDC_CHANNEL, 20);
    // The choice is made and its page left before Cancel, so only the missing Finish keeps it from
    // being remembered.
    w.Next();
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_FALSE(OwnStationFolderExists()) << "made only when something is remembered";
    EXPECT_TRUE(ReadJobList().empty());
}

TEST_F(StationMemoryTest, TwoWizardsFinishingAtOnceAreBothRemembered) {
    std::vector<ChildProcess> processes;
    processes.emplace_back(FindBinary("zrvxipg.exe"), Entry("Sky Movies", "sky.txt"));
    processes.emplace_back(FindBinary("zrvxipg.exe"), Entry("Film Classics", "film.txt"));
    std::vector<Wizard> sheets;
    for (std::size_t k = 0; k < processes.size(); ++k) {
        // The process id ties each sheet to its own wizard, as two are open at once.
        sheets.emplace_back(wizard_driver::WaitForWizard({processes[k].Pid(), {}}, kStartTimeoutMs));
        sheets.back().SelectCombo(IDC_CHANNEL, 20 + static_cast<int>(k));
        sheets.back().Next();
    }
    // Both sheets already stand on their last page, so the two updates of the map come as close
    // together as possible.
    wizard_driver::PressTogether(sheets, wizard_driver::WizardButton::Finish);
    for (ChildProcess& p : processes) {
        // Starts as a failure, so that a code never filled in cannot pass for success.
        DWORD code = 1;
        ASSERT_TRUE(p.WaitExit(kExitTimeoutMs, &code));
        EXPECT_EQ(code, 0u);
    }
    const std::string map = OwnStationMap();
    // Either order is right; a single line would mean that one wizard had overwritten the other's.
    EXPECT_TRUE(map == "Sky Movies 021\r\nFilm Classics 022\r\n" ||
                map == "Film Classics 022\r\nSky Movies 021\r\n")
        << map;
    EXPECT_EQ(ReadJobList().size(), 2u);
}

TEST_F(StationMemoryTest, AMapThatCannotBeWrittenLeavesFinishSuccessful) {
    // The map's name taken by a folder: it can be neither read nor replaced.
    MakeOwnStationFolder();
    ASSERT_TRUE(CreateDirectoryW(OwnStationMapPath().c_str(), nullptr));

    LaunchWizard(Entry("Sky Movies"));
    Wizard w = WaitForWizard();
    // A map that cannot be read counts as one that lacks the station.
    EXPECT_EQ(w.Text(IDC_STATION_NOTE), kWillBeRemembered);
    w.SelectCombo(IDC_CHANNEL, 20);
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u) << "no message, no failure";
    EXPECT_EQ(StoredChannel(), 22);
    EXPECT_NE(GetFileAttributesW(OwnStationMapPath().c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(GetFileAttributesW((OwnStationMapPath() + L".new").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the half-made map is cleared away";
}

// A Finish whose job the list cannot take (30 are stored) teaches nothing, from a single entry and
// from a list export's program page alike.
TEST_F(StationMemoryTest, AJobThatIsNotStoredTeachesNothing) {
    const LocalTime now = CurrentLocalTime();
    // Job1 to Job30 fill the list, so the Finish below is refused.
    for (int i = 0; i < 30; ++i)
        WriteJob("Job" + std::to_string(i + 1), StartingIn(now, 60 + i));
    std::string list = "Content-type: application/x-multi-tv-program-info; charset=shift_jis\r\nversion: 1\r\n"
                       "boundary: XXB\r\n\r\n";
    // Channel Nine, which conv.txt knows, takes row 0; row 1 is the station that could be learnt.
    for (const char* station : {"Channel Nine", "Sky Movies"}) {
        list += std::string("XXB\r\nContent-type: application/x-tv-program-info; charset=shift_jis\r\nversion: 1\r\n"
                            "station: ") + station + "\r\nyear: 2027\r\nmonth: 01\r\ndate: 15\r\nstart: 20:30\r\n"
                            "end: 21:15\r\nprogram-title: Film\r\n\r\n";
    }
    list += "XXB--\r\n";
    // Both rounds share one full list and one missing folder, so anything learnt in the first
    // would also show in the second.
    for (const bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "list export" : "single entry");
        LaunchWizard(fromList ? Quoted(WriteTempFile("films.tvpi", list)) : Entry("Sky Movies"));
        Wizard w = WaitForWizard();
        // A list export opens on a page of programs, one Next ahead of the channel page.
        if (fromList) {
            w.SelectListRow(IDC_PROGRAM_LIST, 1);
            w.Next();
        }
        EXPECT_EQ(w.Text(IDC_STATION_NOTE), kWillBeRemembered);
        w.SelectCombo(IDC_CHANNEL, 20);
        w.Next();
        w.Finish();
        EXPECT_EQ(DismissNotStoredMessage(), "The schedule already holds 30 jobs; this recording was not added.");
        EXPECT_FALSE(OwnStationFolderExists()) << "nothing learnt for a job that was not stored";
    }
}

}  // namespace
}  // namespace e2e
