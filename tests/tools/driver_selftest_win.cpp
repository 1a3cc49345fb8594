// The harness's own tools on known targets: the wizard driver against a small wizard of ours
// (testing/driver/sample_wizard_win.cpp), the stand-in recorder against messages sent from here.
// The product's scenarios rely on both, so a fault here must show here and not as a product fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_process_win.h"
#include "e2e/e2e_recorder_win.h"
#include "testing/driver/wizard_driver_win.h"

namespace e2e {
namespace {

using wizard_driver::DriverError;
using wizard_driver::TreeItem;
using wizard_driver::Wizard;
using wizard_driver::WizardButton;

constexpr DWORD kStartTimeoutMs = 30000;
// Exit codes by which a test tells how the sample wizard ended: 7 after Finish, 8 after Cancel.
// Neither is 0, so the initial value in ExitCode cannot pass for one of them.
constexpr DWORD kSampleFinished = 7;
constexpr DWORD kSampleCancelled = 8;

// Each test starts its own sample process with Launch, closes the wizard and then checks ExitCode.
// The process is kept beside the Wizard object because its id is needed to search for message
// boxes, and its exit code is read after the sheet has gone.
class SampleWizardTest : public ::testing::Test {
protected:
    Wizard Launch(const std::string& args = "") {
        // Stored before the search starts, because the search is limited to this process id.
        sample_ = ChildProcess(FindBinary("driver_sample_wizard.exe"), args);
        return Wizard::WaitFor({sample_.Pid(), {}}, kStartTimeoutMs);
    }
    DWORD ExitCode() {
        DWORD code = 0;
        // Throwing keeps a process that is still running after 10 s from being reported as one
        // that ended with code 0.
        if (!sample_.WaitExit(10000, &code)) {
            throw HarnessError("the sample wizard did not end");
        }
        return code;
    }
    ChildProcess sample_;
};

TEST_F(SampleWizardTest, FirstPageControlsReachTheirHandlers) {
    Wizard w = Launch();
    EXPECT_EQ(w.Title(), "First Page");  // the page's title, not the caption "Sample Wizard"
    EXPECT_EQ(w.PageIndex(), 0);
    EXPECT_TRUE(w.ButtonUsable(WizardButton::Next));
    // The page posts its buttons' state when it becomes current; on a busy machine the sheet can be
    // found before it has taken that message, so give it a moment.
    for (int i = 0; i < 100 && w.ButtonUsable(WizardButton::Back); ++i)
        Sleep(20);
    // The loop above gives up after 100 sleeps of 20 ms, about 2 s, so a Back button that stays
    // usable fails here and does not hang the test.
    EXPECT_FALSE(w.ButtonUsable(WizardButton::Back));

    // Item texts come back as the ANSI bytes the page inserted, non-ASCII included.
    EXPECT_EQ(w.ComboItems(100), (std::vector<std::string>{"Alpha",
                                                           "\xDC"
                                                           "berblick",
                                                           "Gamma"}));
    // A combo box reports -1 when nothing is selected.
    EXPECT_EQ(w.ComboSelection(100), -1);
    EXPECT_EQ(w.ComboText(100), "");
    w.SelectCombo(100, 2);
    EXPECT_EQ(w.ComboSelection(100), 2);
    EXPECT_EQ(w.ComboText(100), "Gamma");
    // Control 102 shows what the page's handler received. Windows sends no notification when a
    // program merely sets a combo box selection, so this line proves that the driver also told the
    // page.
    EXPECT_EQ(w.Text(102), "selected 2");
    // The three items have indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(w.SelectCombo(100, 3), DriverError);

    w.SetText(101, "News");
    EXPECT_EQ(w.Text(102), "typed News");
    w.Type(101, " at 9");
    EXPECT_EQ(w.Text(101), "News at 9");
    EXPECT_EQ(w.Text(102), "typed News at 9");  // a change notification per character, the last one seen
    // The five backspaces take away " at 9", which is five characters with its leading blank, and
    // X then follows "News".
    w.Type(101, "\b\b\b\b\bX");
    EXPECT_EQ(w.Text(101), "NewsX");

    EXPECT_THROW(w.Control(999), DriverError);
    w.Cancel();
    EXPECT_FALSE(w.IsOpen());
    EXPECT_EQ(ExitCode(), kSampleCancelled);
}

TEST_F(SampleWizardTest, MessageBoxOfTheProcessIsReadAndAnswered) {
    Wizard w = Launch();
    const wizard_driver::ProcessFilter target{sample_.Pid(), {}};
    // No box may be open before the click, or the wait below could pick up that one.
    EXPECT_EQ(wizard_driver::FindMessageBox(target).hwnd, nullptr);
    // The box stays open until this test answers it, so Click has to return without waiting for
    // that answer.
    w.Click(103);
    const wizard_driver::MessageBoxInfo box = wizard_driver::WaitForMessageBox(target, 10000);
    EXPECT_EQ(box.title, "Sample Box");
    EXPECT_EQ(box.text, "Sample question text");
    // The box is a dialog too, but not a wizard: the search does not take it for one.
    EXPECT_EQ(wizard_driver::FindWizard(target), w.Sheet());
    wizard_driver::DismissMessageBox(box.hwnd, IDCANCEL, 10000);
    // IDCANCEL has the value 2, so the page saw the very answer that was given to the box.
    EXPECT_EQ(w.Text(102), "answered 2");
    w.Cancel();
    EXPECT_EQ(ExitCode(), kSampleCancelled);
}

TEST_F(SampleWizardTest, TreeOfAnotherProcessIsReadAndSelected) {
    Wizard w = Launch();
    // Left on the first page to show, after Next and Back, that the page keeps its contents.
    w.SetText(101, "kept");
    w.Next();
    EXPECT_EQ(w.Title(), "Second Page");
    EXPECT_EQ(w.PageIndex(), 1);

    std::vector<TreeItem> tree = w.Tree(200);
    std::vector<std::string> shape;
    for (const TreeItem& item : tree) {
        // One dash per level: a root has depth 0 and stays bare, a child gets one dash. The flat
        // list can so be compared together with its nesting.
        shape.push_back(std::string(static_cast<std::size_t>(item.depth), '-') + item.text);
    }
    EXPECT_EQ(shape, (std::vector<std::string>{"Class A", "-Name 1", "-Name 2", "Klasse \xC4", "-Name 3"}));
    // Class A is collapsed, yet its two children are in the list above: the tree is read whole,
    // not just the part on display.
    EXPECT_FALSE(tree[0].Expanded());
    EXPECT_TRUE(tree[3].Expanded());
    EXPECT_TRUE(tree[4].DropHighlighted());
    EXPECT_EQ(tree[4].parent, tree[3].handle);
    EXPECT_EQ(wizard_driver::TreeDropHighlight(w.Control(200)), tree[4].handle);

    w.SelectTreePath(200, {"Class A", "Name 2"});
    EXPECT_EQ(w.Text(202), "chose Name 2");
    EXPECT_EQ(wizard_driver::TreeSelection(w.Control(200)), tree[2].handle);
    const std::vector<std::string> chosen = w.ListItems(200 + 1);
    // Must stop the test when the list is empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.back(), "Name 2");
    // Name 3 exists, but under the other root. A path has to match level by level, not by the text
    // of its last item.
    EXPECT_THROW(w.SelectTreePath(200, {"Class A", "Name 3"}), DriverError);

    w.Back();
    EXPECT_EQ(w.Title(), "First Page");
    EXPECT_EQ(w.Text(101), "kept");
    w.Next();
    w.Finish();
    EXPECT_EQ(ExitCode(), kSampleFinished);
}

TEST_F(SampleWizardTest, ButtonThatIsNotShownCannotBePressed) {
    Wizard w = Launch();
    // A second driver on the same sheet with a limit of 1000 ms, so that the expected refusal
    // comes soon.
    Wizard impatient(w.Sheet(), 1000);
    EXPECT_THROW(impatient.Finish(), DriverError);  // the first page offers only Next
    // The refused press must leave the wizard open and still usable, as the Cancel below needs it.
    EXPECT_TRUE(w.IsOpen());
    w.Cancel();
    EXPECT_EQ(ExitCode(), kSampleCancelled);
}

TEST_F(SampleWizardTest, MessageBoxAfterTheSheetHasClosed) {
    Wizard w = Launch("--box-after-finish");
    w.Next();
    w.Finish();
    // The search goes by process id, because the sheet is already closed when this box appears.
    const wizard_driver::MessageBoxInfo box = wizard_driver::WaitForMessageBox({sample_.Pid(), {}}, 10000);
    EXPECT_EQ(box.text, "Done");
    wizard_driver::DismissMessageBox(box.hwnd, 0, 10000);
    EXPECT_EQ(ExitCode(), kSampleFinished);
}

TEST(DriverSearch, NoWizardIsATimeoutNotAHang) {
    const ULONGLONG start = GetTickCount64();
    // Searches the test program itself, which shows no wizard. The bound of 5 s is ten times the
    // 500 ms asked for, which leaves room for a slow machine.
    EXPECT_THROW(wizard_driver::WaitForWizard({GetCurrentProcessId(), {}}, 500), DriverError);
    EXPECT_LT(GetTickCount64() - start, 5000u);
}

// ---- the stand-in recorder ------------------------------------------------------------------

LRESULT SendCopyData(HWND to, WPARAM wParam, ULONG_PTR dwData, const std::string& bytes,
                     UINT timeoutMs = 5000) {
    COPYDATASTRUCT cds = {};
    cds.dwData = dwData;
    cds.cbData = static_cast<DWORD>(bytes.size());
    cds.lpData = bytes.empty() ? nullptr : const_cast<char*>(bytes.data());
    DWORD_PTR result = 0;
    // The time limit lets the caller go on when the receiver never answers; a plain SendMessage
    // would block for good.
    if (!SendMessageTimeoutA(to, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG,
                             timeoutMs, &result)) {
        // Stands for no answer at all, and differs from the TRUE (1) of a recorder that handled
        // the message.
        return -1;
    }
    return static_cast<LRESULT>(result);
}

TEST(RecorderStandinTest, LogsEveryCopyDataAndAnswersTrue) {
    TempDir dir;
    RecorderStandin recorder(dir);
    EXPECT_EQ(FindWindowA("Zorvix II", "Zorvix II"), recorder.Window());
    EXPECT_TRUE(recorder.Received().empty());

    // All zero but for marks at the first byte and at offset 4123, the last one, so a log that
    // stops at a zero byte or loses the tail does not match.
    std::string record(4124, '\0');
    record[0] = 5;
    record[4123] = '\x7f';
    EXPECT_EQ(SendCopyData(recorder.Window(), 0, 0, record), TRUE);
    EXPECT_EQ(SendCopyData(recorder.Window(), 0x1234, 77, ""), TRUE);

    const auto received = recorder.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].wParam, 0u);
    EXPECT_EQ(received[0].dwData, 0u);
    EXPECT_EQ(received[0].cbData, 4124u);
    EXPECT_EQ(std::string(received[0].bytes.begin(), received[0].bytes.end()), record);
    EXPECT_EQ(received[1].wParam, 0x1234u);
    EXPECT_EQ(received[1].dwData, 77u);
    EXPECT_EQ(received[1].cbData, 0u);
    EXPECT_TRUE(received[1].bytes.empty());
}

TEST(RecorderStandinTest, DecoyHasTheClassButAnotherTitle) {
    TempDir dir;
    RecorderStandin decoy(dir, RecorderStandin::Mode::Answering, "Zorvix II - Busy");
    // FindWindowA compares the whole title, so the longer one does not match although the class
    // does.
    EXPECT_EQ(FindWindowA("Zorvix II", "Zorvix II"), nullptr);
    EXPECT_EQ(FindWindowA("Zorvix II", "Zorvix II - Busy"), decoy.Window());
}

TEST(RecorderStandinTest, HungStandInDoesNotAnswer) {
    TempDir dir;
    RecorderStandin recorder(dir, RecorderStandin::Mode::HangOnCopyData);
    EXPECT_EQ(SendCopyData(recorder.Window(), 0, 1, "first", 1500), -1);  // logged, then no answer
    const auto received = recorder.Received();
    // The message was sent once and is in the log although its sender got no answer.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].dwData, 1u);
}

TEST(RecorderLogTest, TornLogIsRejected) {
    recorder_log::CopyDataRecord r;
    r.wParam = 1;
    r.dwData = 2;
    r.cbData = 3;
    r.bytes = {9, 8, 7};
    std::vector<std::uint8_t> log = recorder_log::Encode(r);
    // The copy is needed because a vector must not be given a range of its own elements to insert.
    const std::vector<std::uint8_t> one = log;
    log.insert(log.end(), one.begin(), one.end());
    std::vector<recorder_log::CopyDataRecord> out;
    ASSERT_TRUE(recorder_log::Parse(log, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].bytes, r.bytes);
    EXPECT_EQ(out[1].cbData, 3u);
    // Cuts the last byte of the second record. Parse then reports failure but still hands over the
    // first, whole record, so out has one entry and not the two of the earlier call.
    log.pop_back();
    EXPECT_FALSE(recorder_log::Parse(log, out));
    EXPECT_EQ(out.size(), 1u);
}

}  // namespace
}  // namespace e2e
