#include "ui/file_dialog_win.h"

#include <commdlg.h>

namespace ui {

namespace {

using GetSaveFileNameFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);

// comdlg32 brings shell32 and the printing DLLs with it, which a wizard that never browses would
// load at start-up for nothing: it is loaded when the dialog is first asked for, and kept.
GetSaveFileNameFunction SaveFileNameFunction() {
    static const GetSaveFileNameFunction function = [] {
        const HMODULE dll = ::LoadLibraryA("comdlg32.dll");
        const FARPROC proc = dll ? ::GetProcAddress(dll, "GetSaveFileNameW") : nullptr;
        return reinterpret_cast<GetSaveFileNameFunction>(reinterpret_cast<void (*)()>(proc));
    }();
    return function;
}

std::wstring Wide(const std::string& text) {
    if (text.empty())
        return std::wstring();
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n > 0 ? static_cast<std::size_t>(n) : 0, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

}  // namespace

std::optional<std::wstring> RunSaveFileDialog(HWND owner, const SaveFileDialogOptions& options) {
    wchar_t path[MAX_PATH] = {};  // starts empty: no initial file name
    std::wstring filter = Wide(options.filter);
    filter.append(2, L'\0');  // the list ends with two NULs
    const std::wstring initialDirectory = Wide(options.initialDirectory);
    const std::wstring defaultExtension = Wide(options.defaultExtension);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = initialDirectory.c_str();
    ofn.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    ofn.Flags = options.flags;
    const GetSaveFileNameFunction getSaveFileName = SaveFileNameFunction();
    if (!getSaveFileName || !getSaveFileName(&ofn)) return std::nullopt;
    return std::wstring(path);
}

}  // namespace ui
