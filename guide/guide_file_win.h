// A guide file on disk read with the channel maps: both in the system code page, whatever charset
// the file declares.
#pragma once

#include <string>

#include "guide/guide_entry.h"

// path as the command line gives it; widePath, when not empty, the same from the wide command line,
// which names a folder that the code page cannot spell. A file that cannot be opened is a GuideFile
// that says so (opened false). installDir ends with a backslash, or is empty.
GuideFile LoadGuideFile(const std::string& path, const std::wstring& widePath, const std::string& installDir);
