// Several programs of a guide's list export stored in one Finish, on the real zrvxipg.exe: Ctrl+A
// and the line below the list, the profile page straight after the program page, records equal to
// those that choosing each program alone writes, the marks of the same file opened again, the choices
// that Next refuses, Back to another choice, and Cancel. The programs' dates are days from today.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "res/resource.h"
#include "support/profile_text.h"

namespace e2e {
namespace {

using wizard_driver::ListViewRow;
using wizard_driver::Wizard;
using wizard_driver::WizardButton;

const char kProgramPage[] = "Choose Program";
const char kProfilePage[] = "Profile Setting";
const std::string kCurrentProfileKey = std::string(kProductKey) + "\\CurrentProfile";
// The wizard's own map knows a station that conv.txt lacks: it gives "Sky Movies" channel 22.
const char kOwnMap[] = "Sky Movies 021\r\n";

using Program = ListedBroadcast;

// Without a title of its own, so that the page's heading says how many programs the file holds.
std::string ListExport(const std::vector<Program>& programs) {
    return KeyedListExport(programs);
}

// The first day from `from` days ahead on that every month has: a program there is a month ahead of
// the job's first recording on its day.
int MonthAheadDays(int from) {
    int days = from;
    while (DaysFromToday(days).day > 28)
        ++days;
    return days;
}

// A job that the recorder holds already for the program: its day, start and channel, another name.
ScheduleJob RecordersOwnJob(const Program& p, int channel, const std::string& name) {
    JobValues v;
    v.channel = channel;
    v.programName = name;
    v.startHour = std::stoi(p.start.substr(0, 2));
    v.startMinute = std::stoi(p.start.substr(3, 2));
    v.endHour = std::stoi(p.end.substr(0, 2));
    v.endMinute = std::stoi(p.end.substr(3, 2));
    v.dateCode = DaysFromToday(p.days).day + 9;
    v.outputPath = "C:\\Rec\\" + name + ".mpg";
    v.profileName = "DVD Long Play";
    v.profileClass = "DVD";
    return v.Record();
}

std::string ProfileRecord(const std::string& cls, const std::string& name) {
    return "&\r\n" + profile_text::Join(profile_text::Fields(cls, name), "\r\n");
}

std::vector<std::string> Marks(const std::vector<ListViewRow>& rows) {
    std::vector<std::string> marks;
    for (const ListViewRow& r : rows)
        marks.push_back(r.cells.empty() ? "?" : r.cells.back());
    return marks;
}

std::vector<std::string> StoredNames(const std::vector<StoredJob>& list) {
    std::vector<std::string> names;
    for (const StoredJob& job : list)
        names.push_back(job.IsRecord() ? JobText(job.Record().ProgramName) : "(not a record)");
    return names;
}

// The same key and the same value, all of its bytes.
::testing::AssertionResult SameJob(const StoredJob& actual, const StoredJob& expected) {
    if (actual.key != expected.key)
        return ::testing::AssertionFailure() << actual.key << " where " << expected.key << " was expected";
    if (!expected.IsRecord())
        return ::testing::AssertionFailure() << expected.key << " of the expected list is no record";
    const ::testing::AssertionResult fields = IsStoredRecord(actual, expected.Record());
    if (!fields)
        return fields;
    if (actual.data != expected.data)
        return ::testing::AssertionFailure() << actual.key << ": the bytes differ";
    return ::testing::AssertionSuccess();
}

class SeveralProgramsTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        // The keyed form asks for the station's name first.
        WriteInstallFile("conv.txt", "ARD 001\r\nChannel Nine 009\r\nSports One 023\r\nMorning TV 040\r\n");
        WriteInstallFile("Default.prf", "Zorvix II recording profiles\r\n" +
                                            ProfileRecord("DVD", "DVD High Quality") +
                                            ProfileRecord("DVD", "DVD Long Play"));
        SetString(HKEY_CURRENT_USER, kCurrentProfileKey, "Class", "DVD");
        SetString(HKEY_CURRENT_USER, kCurrentProfileKey, "Name", "DVD Long Play");
        const std::wstring map = OwnStationMapPath();
        CreateDirectoryW(map.substr(0, map.rfind(L'\\')).c_str(), nullptr);
        WriteFileBytes(map, kOwnMap);
    }

    // The file written once; the quoted path for the command line.
    std::string ExportArgument(const std::vector<Program>& programs) const {
        return Quoted(WriteTempFile("my-programs.tvpid", ListExport(programs)));
    }

    static void ResetJobList(const std::vector<ScheduleJob>& jobs) {
        RegDeleteTreeA(HKEY_CURRENT_USER, kJobListKey);
        for (std::size_t i = 0; i < jobs.size(); ++i)
            WriteJob("Job" + std::to_string(i + 1), jobs[i]);
    }

    // The page's line once the posted update has written it.
    static std::string SelectionLine(const Wizard& w, const std::string& expected) {
        return w.WaitForText(IDC_PROGRAM_SELECTION, expected);
    }
};

// Yesterday's program has passed and the recorder holds one already: Ctrl+A chooses all five, three
// are stored, and the records and the list they end in are those of choosing each alone.
TEST_F(SeveralProgramsTest, SeveralAreStoredAsEachChosenAloneWouldBe) {
    const std::vector<Program> programs = {
        {"DFS00400", "Channel Nine", -1, "21:00", "22:50", "Yesterday's Film"},
        {"DFS00400", "Channel Nine", 2, "20:30", "21:15", "The Evening News"},
        {"SPTV606", "Sports One", 3, "00:50", "01:50", "Night Football"},
        {"BSDT200", "Sky Movies", 4, "21:45", "23:50", "Casablanca"},
        {"BSDT101", "Morning TV", 5, "07:00", "07:30", "Breakfast"},
    };
    const std::vector<ScheduleJob> before = {RecordersOwnJob(programs[2], 24, "Football (recorder)"),
                                             StartingIn(CurrentLocalTime(), 12 * 60)};
    ResetJobList(before);
    const std::string file = ExportArgument(programs);

    // Each program alone: chosen, Next, Next, Finish, nothing edited.
    for (int row : {1, 3, 4}) {
        SCOPED_TRACE("alone: row " + std::to_string(row));
        LaunchWizard(file);
        Wizard w = WaitForWizard();
        if (row == 1) {
            EXPECT_EQ(w.Text(IDC_PROGRAM_HEADING),
                      "This guide file holds 5 programs. Choose those to record.");
            EXPECT_EQ(Marks(w.ListView(IDC_PROGRAM_LIST)),
                      (std::vector<std::string>{"Passed", "", "Stored", "", ""}));
            EXPECT_EQ(w.ListViewSelectedRows(IDC_PROGRAM_LIST), std::vector<int>{1})
                << "the first program neither stored nor passed";
        }
        w.SelectListRow(IDC_PROGRAM_LIST, row);
        w.Next();
        EXPECT_EQ(w.Title(), "Schedule Setting");
        w.Next();
        w.Finish();
        EXPECT_EQ(WaitForWizardExit(), 0u);
    }
    const std::vector<StoredJob> alone = ReadJobList();
    ASSERT_EQ(alone.size(), 5u) << DumpUserKeys();

    // All at once, from the same list.
    ResetJobList(before);
    RecorderStandin& recorder = StartRecorder();
    LaunchWizard(file);
    Wizard w = WaitForWizard();
    // The A key without Control types a letter into the list; it selects nothing more.
    w.PressKeys(IDC_PROGRAM_LIST, {'A'});
    EXPECT_EQ(w.ListViewSelectedRows(IDC_PROGRAM_LIST), std::vector<int>{1});
    EXPECT_EQ(w.Text(IDC_PROGRAM_SELECTION), "");
    w.PressKeys(IDC_PROGRAM_LIST, {VK_CONTROL, 'A'});
    EXPECT_EQ(w.ListViewSelectedRows(IDC_PROGRAM_LIST), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(w.Text(IDC_PROGRAM_SELECTION),
              "3 programs will be stored. Left out: 1 stored already, 1 already broadcast.");
    w.Next();
    EXPECT_EQ(w.Title(), kProfilePage) << "no schedule page for several programs";
    EXPECT_EQ(w.Text(IDC_PROFILE_NOTE), "This profile is used for all 3 programs, each recorded once.");
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);

    const std::vector<StoredJob> together = ReadJobList();
    ASSERT_EQ(StoredNames(together), StoredNames(alone)) << "the same jobs in the same order";
    for (std::size_t i = 0; i < together.size(); ++i)
        EXPECT_TRUE(SameJob(together[i], alone[i]));
    // One notice for all three, with the first one's record.
    const auto received = recorder.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].cbData, kJobRecordSize);
    const auto first = std::find_if(together.begin(), together.end(), [](const StoredJob& job) {
        return JobText(job.Record().ProgramName) == "The Evening News";
    });
    ASSERT_NE(first, together.end());
    EXPECT_EQ(received[0].bytes, first->data);
    EXPECT_EQ(OwnStationMap(), kOwnMap) << "the station map learns nothing from several programs";

    // Opened again: every program stored or passed, nothing left to store.
    LaunchWizard(file);
    Wizard again = WaitForWizard();
    EXPECT_EQ(Marks(again.ListView(IDC_PROGRAM_LIST)),
              (std::vector<std::string>{"Passed", "Stored", "Stored", "Stored", "Stored"}));
    EXPECT_EQ(again.ListViewSelectedRows(IDC_PROGRAM_LIST), std::vector<int>{0});
    again.PressKeys(IDC_PROGRAM_LIST, {VK_CONTROL, 'A'});
    EXPECT_EQ(again.Text(IDC_PROGRAM_SELECTION),
              "Nothing to store: every chosen program is left out. Left out: 4 stored already, 1 already "
              "broadcast.");
    EXPECT_FALSE(again.ButtonUsable(WizardButton::Next));
    again.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
}

// Choices that Next refuses, each with the line that says why; Enter stays on the page too. The list
// holds 29 jobs, so that two more do not fit.
TEST_F(SeveralProgramsTest, RefusedChoicesKeepThePage) {
    const std::vector<Program> programs = {
        {"DFS00999", "Nowhere TV", 2, "20:00", "21:00", "The Lost Show"},
        {"DFS00400", "Channel Nine", 2, "", "21:00", "No Start Given"},
        {"DFS00400", "Channel Nine", 3, "20:30", "21:15", "The Evening News"},
        {"BSDT101", "Morning TV", 4, "07:00", "07:30", "Breakfast"},
        {"SPTV606", "Sports One", 3, "00:50", "01:50", "Night Football"},
    };
    std::vector<ScheduleJob> stored = {RecordersOwnJob(programs[4], 24, "Football (recorder)")};
    for (int i = 0; stored.size() < 29; ++i)
        stored.push_back(StoredJobAt("Other " + std::to_string(i + 1), 1 + i % 20, 5, 0));
    ResetJobList(stored);
    LaunchWizard(ExportArgument(programs));
    Wizard w = WaitForWizard();

    const struct {
        std::vector<int> rows;
        std::string line;
    } refused[] = {
        {{0, 2}, "No channel for \"The Lost Show\": choose it alone to pick its channel."},
        {{1, 2}, "No day or start time: \"No Start Given\"."},
        {{2, 3}, "The schedule has room for one more job: choose fewer programs."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        w.SelectListRows(IDC_PROGRAM_LIST, c.rows);
        EXPECT_EQ(SelectionLine(w, c.line), c.line);
        // The keystroke comes after the page's update, and Enter is a press of Next.
        const HWND list = w.Control(IDC_PROGRAM_LIST);
        w.PressKeys(IDC_PROGRAM_LIST, {VK_RETURN});
        ASSERT_TRUE(IsWindow(list)) << "Enter closed the wizard";
        EXPECT_FALSE(w.ButtonUsable(WizardButton::Next));
        EXPECT_EQ(w.Title(), kProgramPage);
        EXPECT_EQ(w.Text(IDC_PROGRAM_SELECTION), c.line);
    }
    // Chosen alone, the program without a channel may go on to the schedule page.
    w.SelectListRow(IDC_PROGRAM_LIST, 0);
    EXPECT_EQ(SelectionLine(w, ""), "");
    w.WaitUsable(WizardButton::Next);

    // One to store and one stored already fill the list's last place; Enter goes on.
    w.SelectListRows(IDC_PROGRAM_LIST, {2, 4});
    EXPECT_EQ(SelectionLine(w, "One program will be stored. Left out: 1 stored already."),
              "One program will be stored. Left out: 1 stored already.");
    w.PressKeys(IDC_PROGRAM_LIST, {VK_RETURN});
    w.WaitForTitle(kProfilePage);
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 30u) << DumpUserKeys();
    int evening = 0;
    for (const StoredJob& job : list)
        evening += JobText(job.Record().ProgramName) == "The Evening News" ? 1 : 0;
    EXPECT_EQ(evening, 1);
}

// The recorder fills the list while the wizard waits on the profile page: Finish stores the programs
// that still fit, in file order, and says which were not stored.
TEST_F(SeveralProgramsTest, AFinishThatFindsTheListFullStoresWhatFitsAndSaysSo) {
    const std::vector<Program> programs = {
        {"DFS00400", "Channel Nine", 2, "20:30", "21:15", "The Evening News"},
        {"BSDT101", "Morning TV", 4, "07:00", "07:30", "Breakfast"},
    };
    std::vector<ScheduleJob> stored;
    for (int i = 0; i < 28; ++i)
        stored.push_back(StoredJobAt("Other " + std::to_string(i + 1), 1 + i % 20, 5, 0));
    ResetJobList(stored);
    LaunchWizard(ExportArgument(programs));
    Wizard w = WaitForWizard();
    w.PressKeys(IDC_PROGRAM_LIST, {VK_CONTROL, 'A'});
    EXPECT_EQ(w.Text(IDC_PROGRAM_SELECTION), "2 programs will be stored.");
    w.Next();
    WriteJob("Job29", StoredJobAt("The recorder's own", 22, 0, 0));
    w.Finish();
    EXPECT_EQ(DismissNotStoredMessage(),
              "1 of the 2 programs were stored. Not stored: \"Breakfast\".\nThe schedule is full.");
    const std::vector<std::string> names = StoredNames(ReadJobList());
    ASSERT_EQ(names.size(), 30u) << DumpUserKeys();
    EXPECT_EQ(std::count(names.begin(), names.end(), "The Evening News"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Breakfast"), 0);
}

// Back from the profile page returns to the program page, another choice replaces the first, and
// Finish stores that choice only, with the profile chosen for all. Cancel stores nothing.
TEST_F(SeveralProgramsTest, BackAndAnotherChoiceStoreThatChoiceAndCancelStoresNothing) {
    const std::vector<Program> programs = {
        {"DFS00400", "Channel Nine", 2, "20:30", "21:15", "The Evening News"},
        {"SPTV606", "Sports One", 3, "00:50", "01:50", "Night Football"},
        {"BSDT200", "Sky Movies", 4, "21:45", "23:50", "Casablanca"},
        {"BSDT101", "Morning TV", 5, "07:00", "07:30", "Breakfast"},
        {"DFS00400", "Channel Nine", MonthAheadDays(40), "20:30", "21:15", "Far Ahead"},
        {"BSDT101", "Morning TV", 5, "07:00", "07:45", "Breakfast, longer"},
    };
    const std::string file = ExportArgument(programs);
    LaunchWizard(file);
    Wizard w = WaitForWizard();
    w.SelectListRows(IDC_PROGRAM_LIST, {0, 1});
    EXPECT_EQ(SelectionLine(w, "2 programs will be stored."), "2 programs will be stored.");
    w.Next();
    EXPECT_EQ(w.Text(IDC_PROFILE_NOTE), "This profile is used for all 2 programs, each recorded once.");
    w.Back();
    EXPECT_EQ(w.Title(), kProgramPage) << "Back passes the schedule page by";
    EXPECT_EQ(w.ListViewSelectedRows(IDC_PROGRAM_LIST), (std::vector<int>{0, 1}));

    const std::string line =
        "2 programs will be stored. Left out: 1 not on the guide's date, 1 the same job twice.";
    w.SelectListRows(IDC_PROGRAM_LIST, {2, 3, 4, 5});
    EXPECT_EQ(SelectionLine(w, line), line);
    w.Next();
    EXPECT_EQ(w.Title(), kProfilePage);
    EXPECT_EQ(w.Text(IDC_PROFILE_NOTE), "This profile is used for all 2 programs, each recorded once.");
    w.SelectTreePath(IDC_PROFILE_TREE, {"DVD", "DVD High Quality"});
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(StoredNames(list), (std::vector<std::string>{"Casablanca", "Breakfast"})) << DumpUserKeys();
    for (const StoredJob& job : list) {
        EXPECT_EQ(JobText(job.Record().ProfileName), "DVD High Quality");
        EXPECT_EQ(JobText(job.Record().ProfileClass), "DVD");
    }
    const std::string listBefore = DumpKey(HKEY_CURRENT_USER, kJobListKey);

    RecorderStandin& recorder = StartRecorder();
    LaunchWizard(file);
    Wizard cancelled = WaitForWizard();
    cancelled.PressKeys(IDC_PROGRAM_LIST, {VK_CONTROL, 'A'});
    cancelled.Next();
    EXPECT_EQ(cancelled.Title(), kProfilePage);
    cancelled.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(DumpKey(HKEY_CURRENT_USER, kJobListKey), listBefore);
    EXPECT_TRUE(recorder.Received().empty());
}

}  // namespace
}  // namespace e2e
