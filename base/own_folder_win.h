// The wizard's own folder per user: "zrvxipg" in the user's roaming application data folder, where
// it keeps its small files (the station map, the jobs stored once).
#pragma once

#include <string>

// The full path of one of the wizard's own files, or empty when the application data folder is not known.
std::wstring OwnFilePath(const wchar_t* fileName);

// Makes the folder that holds path when it is missing; false when it cannot be made.
bool MakeFolderOf(const std::wstring& path);
