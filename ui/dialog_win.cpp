#include "ui/dialog_win.h"

#include <cstring>
#include <vector>

#include "ui/controls_win.h"
#include "ui/dpi_win.h"

namespace ui {

namespace {
constexpr const char* kThisProperty = "zrv.dialog";
// The resource compiler's DLGINIT data: per item a WORD control id, a WORD message, a DWORD byte
// count and the bytes; a WORD 0 ends it. Its list message is the 16-bit CB_ADDSTRING.
constexpr WORD kDialogInitResourceType = 240;
constexpr WORD kDialogInitAddString = 0x0403;
}  // namespace

HINSTANCE ResourceInstance() {
    return ::GetModuleHandleA(nullptr);
}

void ShowWarning(HWND owner, const std::string& text) {
    ::MessageBoxA(owner, text.c_str(), "ZRVXIPG Wizard", MB_OK | MB_ICONWARNING);
}

BOOL Dialog::OnInitDialog() {
    ApplyTemplateItems();
    UpdateData(false);
    return TRUE;
}

bool Dialog::OnCommand(int, int, HWND) {
    return false;
}

bool Dialog::OnNotify(int, NMHDR*, LRESULT*) {
    return false;
}

void Dialog::DoDataExchange(bool) {}

void Dialog::ExchangeText(bool save, int id, std::string& value) const {
    if (save) {
        value = ItemText(id);
    } else if (!Window(Item(id)).HasText(value)) {
        SetItemText(id, value);
    }
}

void Dialog::ApplyTemplateItems() const {
    HINSTANCE instance = ResourceInstance();
    HRSRC found =
        ::FindResourceA(instance, MAKEINTRESOURCEA(templateId_), MAKEINTRESOURCEA(kDialogInitResourceType));
    if (!found)
        return;
    const DWORD size = ::SizeofResource(instance, found);
    HGLOBAL loaded = ::LoadResource(instance, found);
    const auto* p = static_cast<const unsigned char*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!p)
        return;
    const unsigned char* end = p + size;
    // A control's items come one after another; each such run goes into its list as one batch.
    WORD runId = 0;
    std::vector<std::string> run;
    const auto addRun = [&] {
        if (!run.empty())
            ComboBox(Item(runId)).AddStrings(run);
        run.clear();
    };
    while (end - p >= 2) {
        WORD id = 0, msg = 0;
        DWORD length = 0;
        std::memcpy(&id, p, 2);
        if (id == 0 || end - p < 8)
            break;
        std::memcpy(&msg, p + 2, 2);
        std::memcpy(&length, p + 4, 4);
        p += 8;
        if (length > static_cast<DWORD>(end - p))
            break;
        if (msg == kDialogInitAddString) {
            if (id != runId) {
                addRun();
                runId = id;
            }
            std::string text(reinterpret_cast<const char*>(p), length);
            text.resize(std::strlen(text.c_str()));
            run.push_back(std::move(text));
        }
        p += length;
    }
    addRun();
}

INT_PTR Dialog::Route(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Dialog* initSelf) {
    try {
        Dialog* self = nullptr;
        if (msg == WM_INITDIALOG) {
            self = initSelf;
            if (!self)
                return FALSE;
            self->Attach(hwnd);
            ::SetPropA(hwnd, kThisProperty, self);
        } else {
            self = static_cast<Dialog*>(::GetPropA(hwnd, kThisProperty));
        }
        if (msg == WM_NCDESTROY)
            ::RemovePropA(hwnd, kThisProperty);
        return self ? self->HandleMessage(msg, wp, lp) : FALSE;
    } catch (...) {
        // Nothing the handlers throw may unwind into the system's dialog manager.
        return FALSE;
    }
}

INT_PTR Dialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            return OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)) ? TRUE : FALSE;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lp);
            LRESULT result = 0;
            if (header && OnNotify(static_cast<int>(header->idFrom), header, &result)) {
                ::SetWindowLongPtrA(Handle(), DWLP_MSGRESULT, result);
                return TRUE;
            }
            return FALSE;
        }
        case kDpiChangedAfterParent:
            OnDpiChanged();
            return FALSE;
        case kPostedMessage:
            OnPosted(wp);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace ui
