// The Save-As common dialog.
#pragma once

#include <windows.h>
#include <commdlg.h>  // OFN_* flags for the options

#include <optional>
#include <string>

namespace ui {

struct SaveFileDialogOptions {
    std::string defaultExtension;  // without the dot
    std::string filter;            // pairs of description and pattern, separated by '\0'
    std::string initialDirectory;
    DWORD flags = 0;
};

// The chosen full path, or nothing when the user cancelled. The dialog is the wide one, so that a
// path is given as the user chose it, whatever the ANSI code page can spell; the options are ANSI.
std::optional<std::wstring> RunSaveFileDialog(HWND owner, const SaveFileDialogOptions& options);

}  // namespace ui
