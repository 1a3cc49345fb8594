#include "ui/file_dialog_win.h"

#include <commdlg.h>

namespace ui {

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
    if (!::GetSaveFileNameA(&ofn)) return std::nullopt;
    return std::string(path);
}

}  // namespace ui
