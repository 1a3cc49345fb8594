// driver_sample_wizard.exe: a small ANSI two-page modal wizard that the driver's own tests work on.
// Each handler leaves a trace in a static text (102 on the first page, 202 on the second), so a
// test sees that the driver's actions reached the page as a user's would.
//
//   first page  "First Page":  combo 100, edit 101, trace 102, button 103 (opens a message box)
//   second page "Second Page": tree 200, list 201 (each selected item's text), trace 202
// Exit code: 7 after Finish, 8 after Cancel. With --box-after-finish a message box "Done" follows
// Finish, as a program that reports after its wizard would.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <prsht.h>

#include <cstring>
#include <string>

namespace {

// Set by the second page on PSN_WIZFINISH and read by WinMain once the sheet has closed; Cancel
// leaves it false.
bool g_finished = false;

void Trace(HWND page, int id, const std::string& text) {
    SetDlgItemTextA(page, id, text.c_str());
}

// A page's parent is the sheet. The message is posted, so the sheet handles it after the page's
// PSN_SETACTIVE handler has returned.
void SetButtons(HWND page, LPARAM flags) {
    PostMessageA(GetParent(page), PSM_SETWIZBUTTONS, 0, flags);
}

// TVI_LAST keeps siblings in the order of the calls, and the returned handle serves as the parent
// for child items. Inserting only reads the text, which is why the const_cast does not lead to a
// write.
HTREEITEM AddItem(HWND tree, HTREEITEM parent, const char* text) {
    TVINSERTSTRUCTA ins = {};
    ins.hParent = parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = const_cast<char*>(text);
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
}

INT_PTR CALLBACK FirstPage(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: {
            HWND combo = GetDlgItem(page, 100);
            // The literal is split after \xDC because a hex escape takes as many hex digits as
            // follow, and the b and e of the next part would count as such.
            for (const char* item : {"Alpha",
                                     "\xDC"
                                     "berblick",
                                     "Gamma"}) {
                SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            }
            return TRUE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            // CB_SETCURSEL does not raise CBN_SELCHANGE by itself, so a trace here shows that the
            // notification was delivered and not just that the index changed.
            if (id == 100 && code == CBN_SELCHANGE) {
                const LRESULT sel = SendDlgItemMessageA(page, 100, CB_GETCURSEL, 0, 0);
                Trace(page, 102, "selected " + std::to_string(sel));
            } else if (id == 101 && code == EN_CHANGE) {
                // A longer text is cut to 255 characters and the terminator.
                char text[256] = {};
                GetDlgItemTextA(page, 101, text, sizeof text);
                Trace(page, 102, std::string("typed ") + text);
            } else if (id == 103 && code == BN_CLICKED) {
                // The box runs its own modal loop, so this handler returns only after the box is
                // closed. The trace then holds the id of the button: 1 for OK, 2 for Cancel.
                const int answer = MessageBoxA(page, "Sample question text", "Sample Box", MB_OKCANCEL);
                Trace(page, 102, "answered " + std::to_string(answer));
            }
            return TRUE;
        }
        case WM_NOTIFY:
            if (reinterpret_cast<NMHDR*>(lParam)->code == PSN_SETACTIVE) {
                SetButtons(page, PSWIZB_NEXT);
                // A dialog procedure hands a notification's result back through DWLP_MSGRESULT and
                // returns TRUE to say that it is set; 0 accepts the activation.
                SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK SecondPage(HWND page, UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: {
            HWND tree = GetDlgItem(page, 200);
            HTREEITEM a = AddItem(tree, TVI_ROOT, "Class A");
            AddItem(tree, a, "Name 1");
            AddItem(tree, a, "Name 2");
            HTREEITEM b = AddItem(tree, TVI_ROOT, "Klasse \xC4");
            HTREEITEM three = AddItem(tree, b, "Name 3");
            // Only the second root item is expanded, and its child gets the drop highlight, which
            // is a state apart from the selection. The tree so shows expanded, collapsed and
            // highlighted items at once.
            SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(b));
            SendMessageA(tree, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(three));
            return TRUE;
        }
        case WM_NOTIFY: {
            const NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
            if (hdr->code == PSN_SETACTIVE) {
                SetButtons(page, PSWIZB_BACK | PSWIZB_FINISH);
            } else if (hdr->code == PSN_WIZFINISH) {
                // The shared result 0 below lets the sheet close after this.
                g_finished = true;
            } else if (hdr->idFrom == 200 && (hdr->code == TVN_SELCHANGEDA || hdr->code == TVN_SELCHANGEDW)) {
                HWND tree = GetDlgItem(page, 200);
                char text[256] = {};
                TVITEMA item = {};
                item.mask = TVIF_TEXT;
                item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
                SendDlgItemMessageA(page, 201, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
                Trace(page, 202, std::string("chose ") + text);
            } else {
                return FALSE;
            }
            // Reached by the three handled notifications: 0 accepts the activation and the finish,
            // and is ignored for the selection change.
            SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);

    PROPSHEETPAGEA pages[2] = {};
    const char* titles[] = {"First Page", "Second Page"};
    DLGPROC procs[] = {FirstPage, SecondPage};
    for (int i = 0; i < 2; ++i) {
        pages[i].dwSize = sizeof pages[i];
        pages[i].dwFlags = PSP_USETITLE;
        pages[i].hInstance = instance;
        // The dialog templates have the ids 101 and 102. These are resource ids, unrelated to the
        // controls with the same numbers.
        pages[i].pszTemplate = MAKEINTRESOURCEA(101 + i);
        pages[i].pszTitle = titles[i];
        pages[i].pfnDlgProc = procs[i];
    }
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    // PSH_PROPSHEETPAGE makes the sheet read ppsp as an array of page structures instead of page
    // handles.
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD;
    header.hInstance = instance;
    header.pszCaption = "Sample Wizard";
    header.nPages = 2;
    header.ppsp = pages;
    // Without PSH_MODELESS this call returns only when the wizard is closed, so g_finished has its
    // final value afterwards.
    PropertySheetA(&header);
    if (g_finished && std::strstr(cmdLine, "--box-after-finish") != nullptr) {
        MessageBoxA(nullptr, "Done", "Sample Wizard", MB_OK);
    }
    return g_finished ? 7 : 8;
}
