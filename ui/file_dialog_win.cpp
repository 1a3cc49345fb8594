#include "ui/file_dialog_win.h"

#include <commdlg.h>

namespace ui {

namespace {

using GetSaveFileNameFunction = BOOL(WINAPI*)(LPOPENFILENAMEA);

// comdlg32 brings shell32 and the printing DLLs with it, which a wizard that never browses would
// load at start-up for nothing: it is loaded when the dialog is first asked for, and kept.
GetSaveFileNameFunction SaveFileNameFunction() {
    static const GetSaveFileNameFunction function = [] {
        const HMODULE dll = ::LoadLibraryA("comdlg32.dll");
        const FARPROC proc = dll ? ::GetProcAddress(dll, "GetSaveFileNameA") : nullptr;
        return reinterpret_cast<GetSaveFileNameFunction>(reinterpret_cast<void (*)()>(proc));
    }();
    return function;
}

}  // namespace

std::optional<std::string> RunSaveFileDialog(HWND owner, const SaveFileDialogOptions& options) {
    char path[MAX_PATH] = {};  // starts empty: no initial file name
    std::string filter = options.filter;
    filter.append(2, '\0');  // the list ends with two NULs
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrInitialDir = options.initialDirectory.c_str();
    ofn.lpstrDefExt = options.defaultExtension.empty() ? nullptr : options.defaultExtension.c_str();
    ofn.Flags = options.flags;
    const GetSaveFileNameFunction getSaveFileName = SaveFileNameFunction();
    if (!getSaveFileName || !getSaveFileName(&ofn)) return std::nullopt;
    return std::string(path);
}

}  // namespace ui
