// What a Finish of several programs leaves beside the jobs, on the real zrvxipg.exe: the wizard's own
// station map as it was, though the schedule page was opened for one of the programs and its channel
// changed there, and the job list in the order of one re-order of the stored and all the new jobs.
// The programs' dates are days from today.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "res/resource.h"

namespace e2e {
namespace {

using wizard_driver::Wizard;

const char kProgramPage[] = "Choose Program";
const char kSchedulePage[] = "Schedule Setting";
const char kProfilePage[] = "Profile Setting";
// conv.txt lacks "Sky Movies"; the wizard's own map gives it channel 22.
const char kConvTxt[] = "ARD 001\r\nChannel Nine 009\r\nSports One 023\r\nMorning TV 040\r\n";
const char kOwnMap[] = "Sky Movies 021\r\n";

using Program = ListedBroadcast;

std::string ListExport(const std::vector<Program>& programs) {
    return KeyedListExport(programs, "My programs");
}

class SeveralProgramsRulesTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        WriteInstallFile("conv.txt", kConvTxt);
        const std::wstring map = OwnStationMapPath();
        CreateDirectoryW(map.substr(0, map.rfind(L'\\')).c_str(), nullptr);
        WriteFileBytes(map, kOwnMap);
    }

    std::string ExportArgument(const std::vector<Program>& programs) const {
        return Quoted(WriteTempFile("my-programs.tvpid", ListExport(programs)));
    }

    // Ctrl+A on the program page, then Next to the profile page and Finish.
    void FinishAll(Wizard& w, const std::string& line) {
        w.PressKeys(IDC_PROGRAM_LIST, {VK_CONTROL, 'A'});
        EXPECT_EQ(w.Text(IDC_PROGRAM_SELECTION), line);
        w.Next();
        ASSERT_EQ(w.Title(), kProfilePage);
        w.Finish();
        EXPECT_EQ(WaitForWizardExit(), 0u);
    }

    // Each job's name and channel, in list order.
    static std::vector<std::pair<std::string, int>> NamesAndChannels() {
        std::vector<std::pair<std::string, int>> jobs;
        for (const StoredJob& job : ReadJobList()) {
            if (job.IsRecord())
                jobs.emplace_back(JobText(job.Record().ProgramName), job.Record().Channel);
            else
                jobs.emplace_back("(not a record)", -1);
        }
        return jobs;
    }
};

// The schedule page was opened for the program whose station only the own map knows, its channel
// changed there; then Back, all programs, Finish: every job has the guide's channel and the map has
// learnt nothing. Once straight back from the schedule page, once from the profile page, where the
// schedule page's edits have gone into the wizard's working job.
TEST_F(SeveralProgramsRulesTest, AFinishOfSeveralTeachesTheStationMapNothing) {
    const std::vector<Program> programs = {
        {"DFS00400", "Channel Nine", 2, "20:30", "21:15", "The Evening News"},
        {"BSDT200", "Sky Movies", 3, "21:45", "23:50", "Casablanca"},
        {"SPTV606", "Sports One", 4, "00:50", "01:50", "Night Football"},
    };
    const std::string file = ExportArgument(programs);
    for (const bool viaProfilePage : {false, true}) {
        SCOPED_TRACE(viaProfilePage ? "back from the profile page" : "back from the schedule page");
        RegDeleteTreeA(HKEY_CURRENT_USER, kJobListKey);
        WriteFileBytes(OwnStationMapPath(), kOwnMap);

        LaunchWizard(file);
        Wizard w = WaitForWizard();
        w.SelectListRow(IDC_PROGRAM_LIST, 1);
        w.Next();
        ASSERT_EQ(w.Title(), kSchedulePage);
        EXPECT_EQ(w.ComboText(IDC_CHANNEL), "CH: 022");
        EXPECT_EQ(w.Text(IDC_STATION_NOTE), "Channel remembered from your earlier choice for this station.");
        w.SelectCombo(IDC_CHANNEL, 30);
        if (viaProfilePage) {
            w.Next();
            ASSERT_EQ(w.Title(), kProfilePage);
            w.Back();
            ASSERT_EQ(w.Title(), kSchedulePage);
            EXPECT_EQ(w.ComboText(IDC_CHANNEL), "CH: 032") << "the page keeps its edit";
        }
        w.Back();
        ASSERT_EQ(w.Title(), kProgramPage);
        FinishAll(w, "3 programs will be stored.");

        EXPECT_EQ(NamesAndChannels(),
                  (std::vector<std::pair<std::string, int>>{
                      {"The Evening News", 10}, {"Casablanca", 22}, {"Night Football", 24}}));
        EXPECT_EQ(OwnStationMap(), kOwnMap) << "no channel was chosen for the stored programs";
    }
}

// Two programs with the same next start on other channels, and one earlier, beside a stored job that
// starts after them all. One re-order of the stored job and the new ones in file order leaves the two
// in file order; a re-order after each job would have put the second one first.
TEST_F(SeveralProgramsRulesTest, OneReorderForTheWholeFinish) {
    const std::vector<Program> programs = {
        {"DFS00400", "Channel Nine", 3, "20:30", "21:15", "The Evening News"},
        {"SPTV606", "Sports One", 3, "20:30", "22:00", "Sports Tonight"},
        {"BSDT101", "Morning TV", 2, "07:00", "07:30", "Breakfast"},
    };
    RegDeleteTreeA(HKEY_CURRENT_USER, kJobListKey);
    WriteJob("Job1", StoredJobAt("The recorder's film", 21, 0, DaysFromToday(5).day + 9));

    LaunchWizard(ExportArgument(programs));
    Wizard w = WaitForWizard();
    FinishAll(w, "3 programs will be stored.");

    EXPECT_EQ(NamesAndChannels(), (std::vector<std::pair<std::string, int>>{{"Breakfast", 41},
                                                                            {"The Evening News", 10},
                                                                            {"Sports Tonight", 24},
                                                                            {"The recorder's film", 5}}));
}

}  // namespace
}  // namespace e2e
