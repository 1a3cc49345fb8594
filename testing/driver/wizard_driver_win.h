// Drives a wizard sheet in another process from outside, the way a user would: finds the sheet,
// reads and sets its pages' controls, presses its buttons and answers its message boxes.
//
// Failures (a window that does not appear in time, a missing control, a button that is not
// available, a target that stops answering) throw DriverError with a readable reason. Queries
// that only look (Find..., ButtonUsable) return null or false instead. Every wait and every sent
// message has a timeout.
//
// Texts are ANSI bytes in the system code page. They are moved with the wide messages and
// converted here, since Wine hands list and combo item texts of another process's ANSI controls
// back as UTF-16 when asked with the ANSI messages.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace wizard_driver {

constexpr DWORD kDefaultTimeoutMs = 10000;

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whose windows to search: a process id, else every process with this image name
// ("zrvxipg.exe", case-insensitive), else every process.
struct ProcessFilter {
    DWORD pid = 0;
    std::string exeName;
};

// ---- processes ------------------------------------------------------------------------------
std::vector<DWORD> FindProcessIds(const std::string& exeName);
// The process's exit code once it has ended; throws when it still runs after the timeout.
DWORD WaitForProcessExit(DWORD pid, DWORD timeoutMs);

// ---- windows and texts ----------------------------------------------------------------------
std::string WindowText(HWND hwnd);  // WM_GETTEXT, so it works for edit controls of other processes
void SetWindowTextTo(HWND hwnd, const std::string& text);  // WM_SETTEXT (an edit raises EN_CHANGE)
// Puts the caret at the end of an edit and sends one WM_CHAR per character ("\b" deletes).
void TypeText(HWND edit, const std::string& text);
// Posts BN_CLICKED to the button's parent and returns at once, since a click may open a modal window.
void ClickButton(HWND button);
// Saves the screen area of a window as a 24-bit BMP file.
void SaveScreenshot(HWND hwnd, const std::string& path);

// ---- combo boxes and list boxes -------------------------------------------------------------
int ComboCount(HWND combo);
int ComboSelection(HWND combo);  // CB_ERR (-1) when nothing is selected
std::vector<std::string> ComboItems(HWND combo);
// CB_SETCURSEL, then CBN_SELCHANGE to the parent as a user's choice would raise; index -1 clears.
void SelectComboItem(HWND combo, int index);
std::vector<std::string> ListBoxItems(HWND list);
int ListBoxSelection(HWND list);

// ---- tree views (texts are read through memory allocated in the target process) -------------
struct TreeItem {
    HTREEITEM handle = nullptr;
    HTREEITEM parent = nullptr;
    int depth = 0;  // 0 for root items
    std::string text;
    UINT state = 0;  // TVIS_* bits

    bool Expanded() const { return (state & TVIS_EXPANDED) != 0; }
    bool DropHighlighted() const { return (state & TVIS_DROPHILITED) != 0; }
    bool Selected() const { return (state & TVIS_SELECTED) != 0; }
};
std::vector<TreeItem> TreeItems(HWND tree);  // every item, depth first, in display order
std::string TreeItemText(HWND tree, HTREEITEM item);
UINT TreeItemState(HWND tree, HTREEITEM item);
HTREEITEM TreeSelection(HWND tree);      // the caret item or null
HTREEITEM TreeDropHighlight(HWND tree);  // the drop-highlighted item or null
// The first item whose texts from the root down are path; null when there is none.
HTREEITEM FindTreeItem(HWND tree, const std::vector<std::string>& path);
// TVM_SELECTITEM with TVGN_CARET: the tree sends TVN_SELCHANGING and TVN_SELCHANGED to its parent.
void SelectTreeItem(HWND tree, HTREEITEM item);
void ExpandTreeItem(HWND tree, HTREEITEM item);

// ---- list views in report view (texts are read through memory allocated in the target process) --
struct ListViewRow {
    std::vector<std::string> cells;  // one text a column
    bool selected = false;
    bool focused = false;
};
std::vector<ListViewRow> ListViewRows(HWND list);
int ListViewSelection(HWND list);                  // the first selected row; -1 when no row is selected
std::vector<int> ListViewSelectedRows(HWND list);  // every selected row, in order
// Selects and focuses the row alone, as a click on it does: the other rows lose their selection
// (LVM_SETITEMSTATE; the page gets LVN_ITEMCHANGED for each change).
void SelectListViewRow(HWND list, int index);
// Selects these rows alone, as a click on the first and Ctrl+clicks on the others do; the last one
// has the focus and is the anchor of a selection that Shift extends.
void SelectListViewRows(HWND list, const std::vector<int>& rows);
// Posts a key's WM_KEYDOWN and WM_KEYUP to the window, through the target's message loop as a
// keystroke goes (so a dialog's keyboard handling sees it); returns at once. The target's key state
// (GetKeyState) does not change: for a modifier use PressKeys.
void PressKey(HWND window, WORD virtualKey);
// Presses the keys together as a user does, into the window, which must have the keyboard focus of
// its thread; its top-level window is brought to the foreground. The keys go down in order as posted
// messages through the target's message loop, with the target's own key state (GetKeyState) showing
// each down from then on, and come up in reverse order on the keyboard (SendInput): so
// {VK_CONTROL, 'A'} is Ctrl+A, with Control down while the target handles the A. Returns once the
// target has taken the keys up, and so has handled the keys going down and whatever their handlers
// posted.
void PressKeys(HWND window, const std::vector<WORD>& virtualKeys, DWORD timeoutMs = kDefaultTimeoutMs);

// ---- message boxes --------------------------------------------------------------------------
struct MessageBoxInfo {
    HWND hwnd = nullptr;
    std::string title;
    std::string text;
};
MessageBoxInfo FindMessageBox(const ProcessFilter& target);  // hwnd null when there is none
MessageBoxInfo WaitForMessageBox(const ProcessFilter& target, DWORD timeoutMs);
// Presses a button of the box (0: OK, else Yes, else Cancel, else No) and waits until it is gone.
void DismissMessageBox(HWND box, int buttonId, DWORD timeoutMs);

// ---- other dialogs --------------------------------------------------------------------------
// A top-level dialog of the target that holds a control of this id (and is no wizard sheet), waited
// for up to timeoutMs; throws when none shows.
HWND WaitForDialogWith(const ProcessFilter& target, int controlId, DWORD timeoutMs = kDefaultTimeoutMs);
// Waits until the window is gone; false when it stays past the timeout.
bool WaitForWindowGone(HWND hwnd, DWORD timeoutMs = kDefaultTimeoutMs);

// ---- wizard sheets --------------------------------------------------------------------------
enum class WizardButton { Back, Next, Finish, Cancel };

// A top-level "#32770" window of the target with wizard buttons that answers
// PSM_GETCURRENTPAGEHWND with a page. Its title is the current page's title, not the caption.
HWND FindWizard(const ProcessFilter& target);
HWND WaitForWizard(const ProcessFilter& target, DWORD timeoutMs);

// One wizard sheet. Controls are addressed by their id on the current page.
class Wizard {
public:
    explicit Wizard(HWND sheet, DWORD timeoutMs = kDefaultTimeoutMs);
    static Wizard WaitFor(const ProcessFilter& target, DWORD timeoutMs = kDefaultTimeoutMs);

    HWND Sheet() const { return sheet_; }
    DWORD Timeout() const { return timeoutMs_; }
    bool IsOpen() const;
    std::string Title() const;
    void WaitForTitle(const std::string& title) const;
    HWND Page() const;      // the current page; throws when the sheet has none
    int PageIndex() const;  // PSM_HWNDTOINDEX of the current page

    bool ButtonUsable(WizardButton button) const;  // visible and enabled
    // Waits until the button is usable, presses it with PSM_PRESSBUTTON and waits for its effect:
    // another page for Back and Next, the sheet gone for Finish and Cancel.
    void Press(WizardButton button);
    void Next() { Press(WizardButton::Next); }
    void Back() { Press(WizardButton::Back); }
    void Finish() { Press(WizardButton::Finish); }
    void Cancel() { Press(WizardButton::Cancel); }

    HWND Control(int id) const;  // a control of the current page; throws when missing
    std::string Text(int id) const { return WindowText(Control(id)); }
    // Waits until the control's text is text, for a page that writes it from a posted message; returns
    // the text it last read, which is text unless the wait timed out.
    std::string WaitForText(int id, const std::string& text) const;
    void SetText(int id, const std::string& text) const { SetWindowTextTo(Control(id), text); }
    void Type(int id, const std::string& text) const { TypeText(Control(id), text); }
    void Click(int id) const { ClickButton(Control(id)); }
    int ComboSelection(int id) const { return wizard_driver::ComboSelection(Control(id)); }
    std::vector<std::string> ComboItems(int id) const { return wizard_driver::ComboItems(Control(id)); }
    // The selected item's text, or empty when nothing is selected.
    std::string ComboText(int id) const;
    void SelectCombo(int id, int index) const { SelectComboItem(Control(id), index); }
    std::vector<std::string> ListItems(int id) const { return ListBoxItems(Control(id)); }
    std::vector<TreeItem> Tree(int id) const { return TreeItems(Control(id)); }
    std::vector<ListViewRow> ListView(int id) const { return ListViewRows(Control(id)); }
    int ListViewSelection(int id) const { return wizard_driver::ListViewSelection(Control(id)); }
    std::vector<int> ListViewSelectedRows(int id) const {
        return wizard_driver::ListViewSelectedRows(Control(id));
    }
    void SelectListRow(int id, int index) const { SelectListViewRow(Control(id), index); }
    void SelectListRows(int id, const std::vector<int>& rows) const { SelectListViewRows(Control(id), rows); }
    // PressKeys into the control, which must have the focus.
    void PressKeys(int id, const std::vector<WORD>& virtualKeys) const {
        wizard_driver::PressKeys(Control(id), virtualKeys, timeoutMs_);
    }
    // Selects the item with these texts from the root down; throws when there is none.
    void SelectTreePath(int id, const std::vector<std::string>& path) const;

    // Waits until the button is usable; throws when it does not become so.
    void WaitUsable(WizardButton button) const;
    // Waits until the button is usable, or not, as a page sets it with a posted message; false when
    // it is not so within the timeout.
    bool WaitButtonState(WizardButton button, bool usable) const;
    // Waits until the sheet is gone after the button; throws when it stays.
    void WaitClosed(WizardButton button) const;

private:
    HWND sheet_;
    DWORD timeoutMs_;
};

// Presses Finish (or Cancel) of several wizards at the same moment: waits until the button is usable
// in each, posts every press at once, then waits until each sheet is gone.
void PressTogether(const std::vector<Wizard>& wizards, WizardButton button);

}  // namespace wizard_driver
