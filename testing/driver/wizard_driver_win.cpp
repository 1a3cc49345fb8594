#include "testing/driver/wizard_driver_win.h"

#include <prsht.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

#include "testing/driver/remote_buffer_win.h"

namespace wizard_driver {

namespace {

constexpr UINT kMessageTimeoutMs = 5000;  // one message to a window that is not hung
constexpr UINT kProbeTimeoutMs = 1000;    // asking a window we do not know yet
constexpr DWORD kPollMs = 20;

// The wizard frame's own buttons; the property sheet gives them these ids.
constexpr int kBackButton = 12323;
constexpr int kNextButton = 12324;
constexpr int kFinishButton = 12325;
constexpr int kMessageBoxText = 0xFFFF;  // the static that holds a message box's text

// The first call measures and the second fills. The length is passed without the terminator, so n
// does not count one. Empty input returns early because the conversion treats a length of 0 as an
// error.
std::wstring Widen(const std::string& s) {
    if (s.empty()) {
        return {};
    }
    const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

// Measures and fills like Widen. Characters that the ANSI code page lacks come out as a
// replacement, so two different texts can become equal here.
std::string Narrow(const wchar_t* w, std::size_t len) {
    if (len == 0) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(len), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(len), &s[0], n, nullptr, nullptr);
    return s;
}

std::string Hex(const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", p);
    return buf;
}

// SendMessageTimeoutW that throws when the window does not answer in time.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const char* what,
             UINT timeoutMs = kMessageTimeoutMs) {
    // The window's own answer arrives in result, apart from the return value, so an answer of 0 is
    // not mistaken for a failure. SMTO_ABORTIFHUNG gives up at once on a window known to be hung
    // instead of waiting the full time.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hwnd, msg, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &result)) {
        throw DriverError(std::string(what) + ": window " + Hex(hwnd) + " did not answer message " +
                          std::to_string(msg));
    }
    return static_cast<LRESULT>(result);
}

// Like Send, but a window that does not answer gives false.
bool TrySend(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result, UINT timeoutMs) {
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutW(hwnd, msg, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &r)) {
        // *result keeps its earlier value in this case.
        return false;
    }
    *result = static_cast<LRESULT>(r);
    return true;
}

// Tests the condition before the clock, so a timeout of 0 still gives one try. The wait can last
// longer than timeoutMs by one pause and by the time that done itself takes.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (done()) {
            return true;
        }
        if (GetTickCount64() >= end) {
            return false;
        }
        Sleep(kPollMs);
    }
}

std::string ClassName(HWND hwnd) {
    // The zeroed buffer gives an empty name when the window has gone in the meantime.
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    // TRUE lets the enumeration go on to the next window.
    return TRUE;
}

// The top-level dialog windows of the target processes.
std::vector<HWND> TargetDialogs(const ProcessFilter& target) {
    std::set<DWORD> pids;
    if (target.pid == 0 && !target.exeName.empty()) {
        for (DWORD pid : FindProcessIds(target.exeName)) {
            pids.insert(pid);
        }
        // An empty set means "any process" in the test below. Without this return, a name that
        // matches no running process would select the dialogs of all of them.
        if (pids.empty()) {
            return {};
        }
    }
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> dialogs;
    for (HWND hwnd : all) {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        // A process id takes precedence over a name; the name is then not even looked up.
        const bool wanted = target.pid != 0 ? pid == target.pid : pids.empty() || pids.count(pid) != 0;
        // This is the system's dialog class, which message boxes and property sheets share. The
        // callers tell them apart by their controls.
        if (wanted && ClassName(hwnd) == "#32770") {
            dialogs.push_back(hwnd);
        }
    }
    return dialogs;
}

std::string Describe(const ProcessFilter& target) {
    if (target.pid != 0) {
        return "process " + std::to_string(target.pid);
    }
    if (!target.exeName.empty()) {
        return target.exeName;
    }
    return "any process";
}

// Null stands both for a window that does not answer within the shorter probe time and for one
// that reports no page, so a poll can simply try again.
HWND CurrentPageOf(HWND sheet) {
    LRESULT page = 0;
    if (!TrySend(sheet, PSM_GETCURRENTPAGEHWND, 0, 0, &page, kProbeTimeoutMs)) {
        return nullptr;
    }
    return reinterpret_cast<HWND>(page);
}

std::string ComboItemText(HWND combo, int index) {
    // The system carries the text of standard combo box messages across processes, so a local
    // buffer will do here, unlike for tree views.
    const LRESULT len = Send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0, "combo item length");
    if (len == CB_ERR) {
        throw DriverError("combo box has no item " + std::to_string(index));
    }
    // The reported length leaves out the terminator, which CB_GETLBTEXT writes as well.
    std::wstring w(static_cast<std::size_t>(len) + 1, L'\0');
    const LRESULT got =
        Send(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&w[0]), "combo item");
    // The item can vanish between the two messages; its text is then empty.
    return got == CB_ERR ? std::string() : Narrow(w.c_str(), static_cast<std::size_t>(got));
}

// Reads one item's text through remote, which must hold a TVITEMW followed by 1024 wide
// characters. The structure goes to offset 0 and its pszText gets the address just behind it, as
// valid in the other process. The same buffer can serve one item after another.
std::string TreeText(HWND tree, RemoteBuffer& remote, HTREEITEM item) {
    constexpr int kChars = 1024;
    TVITEMW tv = {};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = static_cast<wchar_t*>(remote.Address(sizeof(TVITEMW)));
    tv.cchTextMax = kChars;
    remote.Write(0, &tv, sizeof tv);
    // Ends the buffer at its first character, so that the text of the item read before cannot show
    // up again if the control writes nothing.
    const wchar_t none = L'\0';
    remote.Write(sizeof(TVITEMW), &none, sizeof none);
    if (!Send(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.Address()), "tree item")) {
        throw DriverError("tree view has no item " + Hex(item));
    }
    // Fetches the structure back, because the control may have changed pszText.
    remote.Read(0, &tv, sizeof tv);
    // The control may point pszText at a text of its own instead of filling the buffer.
    wchar_t text[kChars] = {};
    // The reads take 2046 of the 2048 bytes, which keeps the last character free for the
    // terminator.
    if (tv.pszText == nullptr || !remote.ReadAt(tv.pszText, text, sizeof text - sizeof(wchar_t))) {
        if (!remote.ReadAt(remote.Address(sizeof(TVITEMW)), text, sizeof text - sizeof(wchar_t))) {
            throw DriverError("tree item text cannot be read");
        }
    }
    text[kChars - 1] = L'\0';
    return Narrow(text, wcslen(text));
}

// The codes for the root, the selection and the drop highlight need no starting item and are used
// with null. The result is null when there is no such item.
HTREEITEM NextItem(HWND tree, HTREEITEM item, UINT code) {
    return reinterpret_cast<HTREEITEM>(
        Send(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item), "tree navigation"));
}

// Goes along the siblings in the loop and down to the children by recursion, adding a parent
// before its children. A tree with Class A (Name 1, Name 2) and a second root item gives the
// depths 0, 1, 1, 0. The text is copied out of remote before the recursion uses the buffer again.
void WalkTree(HWND tree, RemoteBuffer& remote, HTREEITEM first, HTREEITEM parent, int depth,
              std::vector<TreeItem>& out) {
    for (HTREEITEM it = first; it != nullptr; it = NextItem(tree, it, TVGN_NEXT)) {
        TreeItem item;
        item.handle = it;
        item.parent = parent;
        item.depth = depth;
        item.text = TreeText(tree, remote, it);
        item.state = TreeItemState(tree, it);
        out.push_back(item);
        WalkTree(tree, remote, NextItem(tree, it, TVGN_CHILD), it, depth + 1, out);
    }
}

// Writes the lowest byte first, as BMP headers need it: 54 in 4 bytes becomes 36 00 00 00 in
// hexadecimal.
void WriteLe(std::FILE* f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
    }
}

}  // namespace

// ---- processes ------------------------------------------------------------------------------

std::vector<DWORD> FindProcessIds(const std::string& exeName) {
    std::vector<DWORD> pids;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    // A failed snapshot looks to the caller like a name without processes.
    if (snap == INVALID_HANDLE_VALUE) {
        return pids;
    }
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL ok = Process32First(snap, &entry); ok; ok = Process32Next(snap, &entry)) {
        // Compares the whole file name including its extension, without regard to case.
        if (lstrcmpiA(entry.szExeFile, exeName.c_str()) == 0) {
            pids.push_back(entry.th32ProcessID);
        }
    }
    CloseHandle(snap);
    return pids;
}

DWORD WaitForProcessExit(DWORD pid, DWORD timeoutMs) {
    // One right is for the wait and the other for the exit code. The open handle keeps the exit
    // code available after the process has ended, so it must be opened while the process still
    // exists.
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        throw DriverError("process " + std::to_string(pid) + " cannot be opened (already gone?)");
    }
    const DWORD wait = WaitForSingleObject(process, timeoutMs);
    DWORD code = 0;
    const BOOL got = GetExitCodeProcess(process, &code);
    CloseHandle(process);
    // The exit code counts only when the wait has succeeded, since a running process yields a
    // placeholder code instead of an error.
    if (wait != WAIT_OBJECT_0 || !got) {
        throw DriverError("process " + std::to_string(pid) + " still runs after " +
                          std::to_string(timeoutMs) + " ms");
    }
    return code;
}

// ---- windows and texts ----------------------------------------------------------------------

std::string WindowText(HWND hwnd) {
    // The reported length can exceed the real one, so the conversion below uses the count that
    // WM_GETTEXT returns. The size passed there includes the terminator.
    const LRESULT len = Send(hwnd, WM_GETTEXTLENGTH, 0, 0, "text length");
    std::wstring w(static_cast<std::size_t>(len) + 1, L'\0');
    const LRESULT got = Send(hwnd, WM_GETTEXT, w.size(), reinterpret_cast<LPARAM>(&w[0]), "text");
    return Narrow(w.c_str(), static_cast<std::size_t>(got));
}

void SetWindowTextTo(HWND hwnd, const std::string& text) {
    const std::wstring w = Widen(text);
    if (!Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()), "set text")) {
        throw DriverError("window " + Hex(hwnd) + " refused its text");
    }
}

// Sets an empty selection at the end and sends one WM_CHAR for each character, so the control
// handles them like keystrokes: typing "bc" into an edit with "a" starts at position 1 and gives
// "abc". SetWindowTextTo replaces the whole text in one message instead.
void TypeText(HWND edit, const std::string& text) {
    const LRESULT len = Send(edit, WM_GETTEXTLENGTH, 0, 0, "text length");
    Send(edit, EM_SETSEL, static_cast<WPARAM>(len), len, "caret");
    for (wchar_t c : Widen(text)) {
        Send(edit, WM_CHAR, c, 1, "typing");
    }
}

void ClickButton(HWND button) {
    HWND parent = GetParent(button);
    const int id = GetDlgCtrlID(button);
    // The message below goes straight to the parent, past the button, so a disabled button has to
    // be refused here.
    if (parent == nullptr || !IsWindowEnabled(button)) {
        throw DriverError("button " + std::to_string(id) + " cannot be clicked");
    }
    // Posted, because the handler may open a modal box and not return until it is closed. A sent
    // message would then run into the timeout.
    PostMessageW(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void SaveScreenshot(HWND hwnd, const std::string& path) {
    // Let the window paint what it has just been given: a round trip through its queue, then a
    // moment for the paint messages that come when the queue is empty.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Send(hwnd, WM_NULL, 0, 0, "screenshot");
    Sleep(300);
    RECT r = {};
    // The pixels are copied from the screen, so the window needs a real area there, and whatever
    // covers it appears in the picture.
    if (!GetWindowRect(hwnd, &r) || r.right <= r.left || r.bottom <= r.top) {
        throw DriverError("screenshot: window " + Hex(hwnd) + " has no area");
    }
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;  // bottom-up, as BMP files store rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bmp != nullptr;
    if (ok) {
        HGDIOBJ old = SelectObject(mem, bmp);
        ok = BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY) != FALSE;
        // GDI may batch its drawing. The flush completes the copy before bits is read directly.
        GdiFlush();
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(mem, old);
    }
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes of pixels and a
    // stride of (15 + 3) & ~3 = 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h);
    std::FILE* f = ok ? std::fopen(path.c_str(), "wb") : nullptr;
    if (f != nullptr) {
        std::fputs("BM", f);
        // The file header has 14 bytes and the info header 40, so the pixels start at 54. A
        // picture of 5 by 2 has 32 bytes of pixels and a file size of 86.
        WriteLe(f, 14 + 40 + imageSize, 4);
        WriteLe(f, 0, 4);
        WriteLe(f, 14 + 40, 4);
        std::fwrite(&bi.bmiHeader, 40, 1, f);
        std::fwrite(bits, 1, imageSize, f);
        // Buffered data may be written only on closing, so a full disk can show up here.
        ok = std::fclose(f) == 0;
    } else {
        ok = false;
    }
    // The GDI objects are released before the throw, on success and failure alike.
    if (bmp != nullptr) {
        DeleteObject(bmp);
    }
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    if (!ok) {
        throw DriverError("screenshot: cannot save " + path);
    }
}

// ---- combo boxes and list boxes -------------------------------------------------------------

int ComboCount(HWND combo) {
    return static_cast<int>(Send(combo, CB_GETCOUNT, 0, 0, "combo count"));
}

int ComboSelection(HWND combo) {
    return static_cast<int>(Send(combo, CB_GETCURSEL, 0, 0, "combo selection"));
}

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const int n = ComboCount(combo);
    for (int i = 0; i < n; ++i) {
        items.push_back(ComboItemText(combo, i));
    }
    return items;
}

void SelectComboItem(HWND combo, int index) {
    const int count = ComboCount(combo);
    // -1 is let through because CB_SETCURSEL takes it to clear the selection.
    if (index < -1 || index >= count) {
        throw DriverError("combo box " + std::to_string(GetDlgCtrlID(combo)) + " has no item " +
                          std::to_string(index) + " (it has " + std::to_string(count) + ")");
    }
    // The result is not tested: CB_SETCURSEL returns CB_ERR for -1 even though it clears the
    // selection as asked.
    Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0, "combo select");
    HWND parent = GetParent(combo);
    const int id = GetDlgCtrlID(combo);
    // CB_SETCURSEL does not notify the parent, so the notification is sent by hand, after the
    // selection because a handler may ask for it. As it is sent and not posted, the page has
    // reacted when this function returns.
    Send(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo), "CBN_SELCHANGE");
}

std::vector<std::string> ListBoxItems(HWND list) {
    std::vector<std::string> items;
    const int n = static_cast<int>(Send(list, LB_GETCOUNT, 0, 0, "list count"));
    for (int i = 0; i < n; ++i) {
        const LRESULT len = Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, "list item length");
        std::wstring w(len == LB_ERR ? 1 : static_cast<std::size_t>(len) + 1, L'\0');
        const LRESULT got =
            Send(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&w[0]), "list item");
        // An item that cannot be read still gets an empty entry, so positions in the result match
        // the list box's indexes.
        items.push_back(got == LB_ERR ? std::string() : Narrow(w.c_str(), static_cast<std::size_t>(got)));
    }
    return items;
}

// Gives -1 (LB_ERR) when nothing is selected in a single-selection list box.
int ListBoxSelection(HWND list) {
    return static_cast<int>(Send(list, LB_GETCURSEL, 0, 0, "list selection"));
}

// ---- tree views -----------------------------------------------------------------------------

std::vector<TreeItem> TreeItems(HWND tree) {
    // The size is the layout that TreeText expects. One buffer serves the whole walk, which saves
    // an allocation in the other process for each item.
    RemoteBuffer remote(tree, sizeof(TVITEMW) + 1024 * sizeof(wchar_t));
    std::vector<TreeItem> items;
    WalkTree(tree, remote, NextItem(tree, nullptr, TVGN_ROOT), nullptr, 0, items);
    return items;
}

std::string TreeItemText(HWND tree, HTREEITEM item) {
    RemoteBuffer remote(tree, sizeof(TVITEMW) + 1024 * sizeof(wchar_t));
    return TreeText(tree, remote, item);
}

// The state comes back as the message's result, so no remote buffer is needed. The mask 0xFFFF
// asks for all state bits, among them selected, expanded and drop-highlighted.
UINT TreeItemState(HWND tree, HTREEITEM item) {
    return static_cast<UINT>(
        Send(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), 0xFFFF, "tree item state"));
}

HTREEITEM TreeSelection(HWND tree) {
    return NextItem(tree, nullptr, TVGN_CARET);
}

HTREEITEM TreeDropHighlight(HWND tree) {
    return NextItem(tree, nullptr, TVGN_DROPHILITE);
}

// Goes down one level for each text in path and takes the first sibling that matches exactly. For
// Class A, Name 2 it searches the root items and then the children of Class A. It does not turn
// back: among two siblings with the same text, only the first one's children are searched. An
// empty path gives null.
HTREEITEM FindTreeItem(HWND tree, const std::vector<std::string>& path) {
    if (path.empty()) {
        return nullptr;
    }
    RemoteBuffer remote(tree, sizeof(TVITEMW) + 1024 * sizeof(wchar_t));
    HTREEITEM level = NextItem(tree, nullptr, TVGN_ROOT);
    for (std::size_t i = 0;; ++i) {
        HTREEITEM found = nullptr;
        for (HTREEITEM it = level; it != nullptr; it = NextItem(tree, it, TVGN_NEXT)) {
            if (TreeText(tree, remote, it) == path[i]) {
                found = it;
                break;
            }
        }
        // Ends either with null, when a level has no match, or with the item for the last text.
        if (found == nullptr || i + 1 == path.size()) {
            return found;
        }
        level = NextItem(tree, found, TVGN_CHILD);
    }
}

// The tree view itself tells its parent about the new selection, so no notification has to be
// added as for a combo box.
void SelectTreeItem(HWND tree, HTREEITEM item) {
    if (!Send(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item), "tree select")) {
        throw DriverError("tree view refused to select item " + Hex(item));
    }
}

void ExpandTreeItem(HWND tree, HTREEITEM item) {
    // The result is not tested, so an item without children is not an error.
    Send(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item), "tree expand");
}

// ---- list views -----------------------------------------------------------------------------

std::vector<ListViewRow> ListViewRows(HWND list) {
    constexpr int kChars = 1024;
    const auto header = reinterpret_cast<HWND>(Send(list, LVM_GETHEADER, 0, 0, "list view header"));
    const int columns =
        header ? static_cast<int>(Send(header, HDM_GETITEMCOUNT, 0, 0, "list view columns")) : 1;
    const int rows = static_cast<int>(Send(list, LVM_GETITEMCOUNT, 0, 0, "list view rows"));
    RemoteBuffer remote(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
    std::vector<ListViewRow> out;
    for (int row = 0; row < rows; ++row) {
        ListViewRow r;
        for (int column = 0; column < columns; ++column) {
            LVITEMW item = {};
            item.iSubItem = column;
            item.pszText = static_cast<wchar_t*>(remote.Address(sizeof(LVITEMW)));
            item.cchTextMax = kChars;
            remote.Write(0, &item, sizeof item);
            const LRESULT n = Send(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                   reinterpret_cast<LPARAM>(remote.Address()), "list view text");
            wchar_t text[kChars] = {};
            remote.Read(sizeof(LVITEMW), text, sizeof text - sizeof(wchar_t));
            const std::size_t length =
                std::min<std::size_t>(static_cast<std::size_t>(n < 0 ? 0 : n), kChars - 1);
            r.cells.push_back(Narrow(text, length));
        }
        const UINT state = static_cast<UINT>(Send(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row),
                                                  LVIS_SELECTED | LVIS_FOCUSED, "list view state"));
        r.selected = (state & LVIS_SELECTED) != 0;
        r.focused = (state & LVIS_FOCUSED) != 0;
        out.push_back(std::move(r));
    }
    return out;
}

int ListViewSelection(HWND list) {
    return static_cast<int>(
        Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED, "list view selection"));
}

std::vector<int> ListViewSelectedRows(HWND list) {
    std::vector<int> rows;
    for (int row = -1;;) {
        row = static_cast<int>(
            Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED, "list view selection"));
        // The search starts after the row given; a row at or before the last one ends it too.
        if (row < 0 || (!rows.empty() && row <= rows.back())) {
            return rows;
        }
        rows.push_back(row);
    }
}

void SelectListViewRow(HWND list, int index) {
    SelectListViewRows(list, {index});
}

void SelectListViewRows(HWND list, const std::vector<int>& rows) {
    const int count = static_cast<int>(Send(list, LVM_GETITEMCOUNT, 0, 0, "list view rows"));
    if (rows.empty()) {
        throw DriverError("no list view rows to select");
    }
    for (int row : rows) {
        if (row < 0 || row >= count) {
            throw DriverError("list view has no row " + std::to_string(row) + " (it has " +
                              std::to_string(count) + ")");
        }
    }
    RemoteBuffer remote(list, sizeof(LVITEMW));
    auto setState = [&](int row, UINT state, UINT mask) {
        LVITEMW item = {};
        item.stateMask = mask;
        item.state = state;
        remote.Write(0, &item, sizeof item);
        // Row -1 stands for every row.
        if (!Send(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                  reinterpret_cast<LPARAM>(remote.Address()), "list view select")) {
            throw DriverError("list view refused the state of row " + std::to_string(row));
        }
    };
    // The click on the first row takes every other row's selection away.
    setState(-1, 0, LVIS_SELECTED);
    for (int row : rows) {
        setState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // A click leaves its row as the anchor from which Shift with an arrow key selects.
    Send(list, LVM_SETSELECTIONMARK, 0, rows.back(), "list view selection mark");
}

void PressKey(HWND window, WORD virtualKey) {
    const UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    const LPARAM up = down | (1 << 30) | (static_cast<LPARAM>(1) << 31);
    if (!::PostMessageW(window, WM_KEYDOWN, virtualKey, down) ||
        !::PostMessageW(window, WM_KEYUP, virtualKey, up)) {
        throw DriverError("key could not be posted to " + Hex(window));
    }
}

namespace {

// This thread's input attached to another thread's for the scope, so that GetKeyState here reads
// that thread's own key state: the one it updates as it takes each key message from its queue.
class AttachedInput {
public:
    explicit AttachedInput(DWORD thread) : thread_(thread) {
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // this thread's message queue, made now
        if (!::AttachThreadInput(::GetCurrentThreadId(), thread_, TRUE)) {
            throw DriverError("cannot attach to the input of thread " + std::to_string(thread_));
        }
    }
    ~AttachedInput() { ::AttachThreadInput(::GetCurrentThreadId(), thread_, FALSE); }
    AttachedInput(const AttachedInput&) = delete;
    AttachedInput& operator=(const AttachedInput&) = delete;

private:
    DWORD thread_;
};

bool IsExtendedKey(WORD key) {
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_INSERT:
        case VK_DELETE:
            return true;
        default:
            return false;
    }
}

// The key down in a key state; the left one of a pair too, as the keyboard sets both.
void SetDown(BYTE* state, WORD key, bool down) {
    std::vector<WORD> keys = {key};
    if (key == VK_CONTROL) {
        keys.push_back(VK_LCONTROL);
    } else if (key == VK_SHIFT) {
        keys.push_back(VK_LSHIFT);
    } else if (key == VK_MENU) {
        keys.push_back(VK_LMENU);
    }
    for (WORD k : keys) {
        state[k & 0xFF] = static_cast<BYTE>(down ? (state[k & 0xFF] | 0x80) : (state[k & 0xFF] & ~0x80));
    }
}

// Takes the keys up in this thread's (attached) key state after a failure, so that none stays down.
void ReleaseKeys(const std::vector<WORD>& keys) {
    BYTE state[256] = {};
    if (::GetKeyboardState(state)) {
        for (WORD key : keys) {
            SetDown(state, key, false);
        }
        ::SetKeyboardState(state);
    }
}

LPARAM KeyDownParam(WORD key) {
    const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    return 1 | (static_cast<LPARAM>(scan & 0xFF) << 16) |
           (IsExtendedKey(key) ? (static_cast<LPARAM>(1) << 24) : 0);
}

INPUT KeyInput(WORD key, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

}  // namespace

void PressKeys(HWND window, const std::vector<WORD>& virtualKeys, DWORD timeoutMs) {
    if (virtualKeys.empty()) {
        throw DriverError("no keys to press");
    }
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    HWND top = ::GetAncestor(window, GA_ROOT);
    if (thread == 0 || top == nullptr) {
        throw DriverError("keys: window " + Hex(window) + " is gone");
    }
    // Keyboard input goes to the focus of the foreground window's thread.
    if (::GetForegroundWindow() != top) {
        ::SetForegroundWindow(top);
    }
    if (!WaitUntil([&] { return ::GetForegroundWindow() == top; }, timeoutMs)) {
        throw DriverError("keys: window " + Hex(top) + " did not come to the foreground");
    }
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(thread, &info) || info.hwndFocus != window) {
        throw DriverError("keys: window " + Hex(window) + " does not have the keyboard focus (" +
                          Hex(info.hwndFocus) + " has)");
    }
    const AttachedInput attached(thread);
    BYTE state[256] = {};
    if (!::GetKeyboardState(state)) {
        throw DriverError("keys: cannot read the key state of thread " + std::to_string(thread));
    }
    for (WORD key : virtualKeys) {
        if ((state[key & 0xFF] & 0x80) != 0) {
            throw DriverError("keys: key " + std::to_string(key) + " is down already");
        }
    }
    // Each key goes down as a posted message, through the target's message loop and its dialog's
    // keyboard handling, with the target's own key state showing it down from then on: a key sent
    // down through SendInput would be taken up again by Wine's X11 driver whenever a focus change
    // tells it which keys the X server holds down.
    for (WORD key : virtualKeys) {
        SetDown(state, key, true);
        if (!::SetKeyboardState(state)) {
            throw DriverError("keys: cannot set the key state of thread " + std::to_string(thread));
        }
        if (!::PostMessageW(window, key == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyDownParam(key))) {
            ReleaseKeys(virtualKeys);
            throw DriverError("keys: cannot post to window " + Hex(window));
        }
    }
    // They come up on the keyboard, in reverse order. The target takes input only once it has
    // handled its posted messages, so a key's state is up again once the target has handled the
    // keys going down and everything their handlers posted.
    std::vector<INPUT> ups;
    for (auto key = virtualKeys.rbegin(); key != virtualKeys.rend(); ++key) {
        ups.push_back(KeyInput(*key, KEYEVENTF_KEYUP));
    }
    if (::SendInput(static_cast<UINT>(ups.size()), ups.data(), sizeof(INPUT)) != ups.size()) {
        ReleaseKeys(virtualKeys);
        throw DriverError("keys: SendInput failed (" + std::to_string(::GetLastError()) + ")");
    }
    auto allUp = [&] {
        for (WORD key : virtualKeys) {
            if ((::GetKeyState(key) & 0x8000) != 0) {
                return false;
            }
        }
        return true;
    };
    // A key that ends the target (a press of Cancel) leaves its keys to nobody.
    if (!WaitUntil([&] { return !::IsWindow(window) || allUp(); }, timeoutMs)) {
        HWND foreground = ::GetForegroundWindow();
        ReleaseKeys(virtualKeys);
        throw DriverError("keys: the target did not take the keys up within " + std::to_string(timeoutMs) +
                          " ms (the foreground window is " + Hex(foreground) + ")");
    }
}

// ---- message boxes --------------------------------------------------------------------------

MessageBoxInfo FindMessageBox(const ProcessFilter& target) {
    for (HWND hwnd : TargetDialogs(target)) {
        HWND text = GetDlgItem(hwnd, kMessageBoxText);
        // A dialog qualifies when it has the text static and lacks the Next button of a wizard
        // frame.
        if (GetDlgItem(hwnd, kNextButton) != nullptr || text == nullptr) {
            continue;
        }
        try {
            return MessageBoxInfo{hwnd, WindowText(hwnd), WindowText(text)};
        } catch (const DriverError&) {
            continue;  // gone or busy between the look and the question
        }
    }
    // A null hwnd tells the caller that no box was found.
    return {};
}

HWND WaitForDialogWith(const ProcessFilter& target, int controlId, DWORD timeoutMs) {
    HWND found = nullptr;
    const auto look = [&] {
        for (HWND hwnd : TargetDialogs(target)) {
            if (GetDlgItem(hwnd, kNextButton) == nullptr && GetDlgItem(hwnd, controlId) != nullptr &&
                IsWindowVisible(hwnd)) {
                found = hwnd;
                return true;
            }
        }
        return false;
    };
    if (!WaitUntil(look, timeoutMs)) {
        throw DriverError("no dialog with control " + std::to_string(controlId) + " of " + Describe(target) +
                          " within " + std::to_string(timeoutMs) + " ms");
    }
    return found;
}

bool WaitForWindowGone(HWND hwnd, DWORD timeoutMs) {
    return WaitUntil([&] { return !IsWindow(hwnd); }, timeoutMs);
}

MessageBoxInfo WaitForMessageBox(const ProcessFilter& target, DWORD timeoutMs) {
    MessageBoxInfo box;
    if (!WaitUntil([&] { return (box = FindMessageBox(target)).hwnd != nullptr; }, timeoutMs)) {
        throw DriverError("no message box of " + Describe(target) + " within " + std::to_string(timeoutMs) +
                          " ms");
    }
    return box;
}

// With buttonId 0 it takes the first button present in the order OK, Yes, Cancel, No, so a box
// with Yes and No is answered Yes. A box with Abort, Retry and Ignore has none of these and throws
// unless an id is given.
void DismissMessageBox(HWND box, int buttonId, DWORD timeoutMs) {
    HWND button = nullptr;
    if (buttonId != 0) {
        button = GetDlgItem(box, buttonId);
    } else {
        for (int id : {IDOK, IDYES, IDCANCEL, IDNO}) {
            if ((button = GetDlgItem(box, id)) != nullptr) {
                buttonId = id;
                break;
            }
        }
    }
    if (button == nullptr) {
        throw DriverError("message box has no button " + std::to_string(buttonId));
    }
    // Posted like a click, so that the box's own modal loop ends it.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    // Returns only when the window is destroyed, so a following search cannot find the same box
    // again.
    if (!WaitUntil([&] { return !IsWindow(box); }, timeoutMs)) {
        throw DriverError("message box still open after " + std::to_string(timeoutMs) + " ms");
    }
}

// ---- wizard sheets --------------------------------------------------------------------------

HWND FindWizard(const ProcessFilter& target) {
    // GetDlgItem finds the Next button even when it is hidden, so a wizard is recognized on its
    // last page too. With several wizards open, the first in the system's window order is taken.
    for (HWND hwnd : TargetDialogs(target)) {
        // Only windows with wizard buttons are asked, so that no other dialog gets a stray message.
        if (GetDlgItem(hwnd, kNextButton) != nullptr && CurrentPageOf(hwnd) != nullptr) {
            return hwnd;
        }
    }
    return nullptr;
}

HWND WaitForWizard(const ProcessFilter& target, DWORD timeoutMs) {
    HWND sheet = nullptr;
    if (!WaitUntil([&] { return (sheet = FindWizard(target)) != nullptr; }, timeoutMs)) {
        throw DriverError("no wizard of " + Describe(target) + " within " + std::to_string(timeoutMs) +
                          " ms");
    }
    return sheet;
}

Wizard::Wizard(HWND sheet, DWORD timeoutMs) : sheet_(sheet), timeoutMs_(timeoutMs) {}

// The object stays with the window found here; a wizard opened later needs another call.
Wizard Wizard::WaitFor(const ProcessFilter& target, DWORD timeoutMs) {
    return Wizard(WaitForWizard(target, timeoutMs), timeoutMs);
}

bool Wizard::IsOpen() const {
    return IsWindow(sheet_) != FALSE;
}

std::string Wizard::Title() const {
    return WindowText(sheet_);
}

void Wizard::WaitForTitle(const std::string& title) const {
    std::string last;
    // IsOpen comes first, so that a closed wizard is not asked for its title, which would throw.
    // last keeps the latest title seen for the message.
    if (!WaitUntil([&] { return IsOpen() && (last = Title()) == title; }, timeoutMs_)) {
        throw DriverError("wizard title is \"" + last + "\", not \"" + title + "\"");
    }
}

// Asked anew for each use, since the page window changes whenever the wizard moves.
HWND Wizard::Page() const {
    HWND page = CurrentPageOf(sheet_);
    if (page == nullptr) {
        throw DriverError("wizard " + Hex(sheet_) + " has no current page");
    }
    return page;
}

int Wizard::PageIndex() const {
    return static_cast<int>(Send(sheet_, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(Page()), 0, "page index"));
}

bool Wizard::ButtonUsable(WizardButton button) const {
    int id = IDCANCEL;
    switch (button) {
        case WizardButton::Back:
            id = kBackButton;
            break;
        case WizardButton::Next:
            id = kNextButton;
            break;
        case WizardButton::Finish:
            id = kFinishButton;
            break;
        case WizardButton::Cancel:
            id = IDCANCEL;
            break;
    }
    HWND hwnd = GetDlgItem(sheet_, id);
    // The sheet may hide a button or just disable it, so both states are tested.
    return hwnd != nullptr && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

namespace {

// Both arrays are indexed by the value of WizardButton, so their order must follow that of the
// enumeration.
const char* const kButtonNames[] = {"Back", "Next", "Finish", "Cancel"};
const WPARAM kButtonCodes[] = {PSBTN_BACK, PSBTN_NEXT, PSBTN_FINISH, PSBTN_CANCEL};

}  // namespace

void Wizard::WaitUsable(WizardButton button) const {
    // A page sets its buttons with a posted message when it becomes current, so give it time.
    if (!WaitUntil([&] { return !IsOpen() || ButtonUsable(button); }, timeoutMs_) || !IsOpen()) {
        // Also reached when the wizard closes during the wait: that ends the wait early, and the
        // second IsOpen test makes it an error.
        throw DriverError(std::string("wizard button ") + kButtonNames[static_cast<std::size_t>(button)] +
                          " is not available");
    }
}

bool Wizard::WaitButtonState(WizardButton button, bool usable) const {
    return WaitUntil([&] { return IsOpen() && ButtonUsable(button) == usable; }, timeoutMs_);
}

void Wizard::WaitClosed(WizardButton button) const {
    if (!WaitUntil([&] { return !IsOpen(); }, timeoutMs_)) {
        throw DriverError(std::string(kButtonNames[static_cast<std::size_t>(button)]) +
                          " did not close the wizard within " + std::to_string(timeoutMs_) + " ms");
    }
}

// Presses a button and returns when its effect shows: another page for Back and Next, a closed
// wizard for Finish and Cancel. If the page refuses, nothing changes and the wait ends in a
// DriverError.
void Wizard::Press(WizardButton button) {
    const auto which = static_cast<std::size_t>(button);
    const std::string name = kButtonNames[which];
    WaitUsable(button);
    // Taken before the press, as the later comparison needs the old page.
    HWND before = Page();
    Send(sheet_, PSM_PRESSBUTTON, kButtonCodes[which], 0, name.c_str());
    // A modal sheet's loop looks at its end flag only when a message arrives, as after a real click.
    PostMessageW(sheet_, WM_NULL, 0, 0);
    if (button == WizardButton::Back || button == WizardButton::Next) {
        if (!WaitUntil([&] { return !IsOpen() || CurrentPageOf(sheet_) != before; }, timeoutMs_) ||
            !IsOpen()) {
            throw DriverError(name + " did not move the wizard to another page");
        }
    } else {
        WaitClosed(button);
    }
}

// Allows just the buttons that close a wizard, because closing is the only effect awaited here;
// there is no comparison of pages as in Press.
void PressTogether(const std::vector<Wizard>& wizards, WizardButton button) {
    if (button != WizardButton::Finish && button != WizardButton::Cancel)
        throw DriverError("only Finish and Cancel can be pressed in several wizards together");
    // All wizards are checked before the first press, so that one without a usable button stops
    // the call while the others are still untouched.
    for (const Wizard& w : wizards)
        w.WaitUsable(button);
    // Posted, so that no sheet waits for another to handle its press.
    for (const Wizard& w : wizards) {
        if (!PostMessageW(w.Sheet(), PSM_PRESSBUTTON, kButtonCodes[static_cast<std::size_t>(button)], 0) ||
            !PostMessageW(w.Sheet(), WM_NULL, 0, 0))
            throw DriverError("cannot post the press to a wizard");
    }
    // The waits come after all presses, so wizards whose closing depends on one another can finish
    // in any order.
    for (const Wizard& w : wizards)
        w.WaitClosed(button);
}

// Looks on the current page alone; a control of another page of the same wizard is reported as
// absent.
HWND Wizard::Control(int id) const {
    HWND hwnd = GetDlgItem(Page(), id);
    if (hwnd == nullptr) {
        throw DriverError("the current page has no control " + std::to_string(id));
    }
    return hwnd;
}

std::string Wizard::WaitForText(int id, const std::string& text) const {
    std::string last;
    WaitUntil([&] { return (last = Text(id)) == text; }, timeoutMs_);
    return last;
}

std::string Wizard::ComboText(int id) const {
    HWND combo = Control(id);
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide.
    const int sel = wizard_driver::ComboSelection(combo);
    return sel < 0 ? std::string() : ComboItemText(combo, sel);
}

void Wizard::SelectTreePath(int id, const std::vector<std::string>& path) const {
    HWND tree = Control(id);
    HTREEITEM item = FindTreeItem(tree, path);
    if (item == nullptr) {
        std::string joined;
        for (const auto& p : path) {
            // Builds the path for the message, such as "Class A / Name 9".
            joined += (joined.empty() ? "" : " / ") + p;
        }
        throw DriverError("tree " + std::to_string(id) + " has no item " + joined);
    }
    SelectTreeItem(tree, item);
}

}  // namespace wizard_driver
