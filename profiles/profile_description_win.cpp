#include "profiles/profile_description_win.h"

#include <windows.h>

#include "profiles/profile_summary.h"

namespace {
constexpr DWORD kNoWorkDone = 235;  // ERROR_NO_WORK_DONE, missing from older SDK headers
}  // namespace

std::string FormatProfileDescription(const std::string& text) {
    if (text.empty())
        return std::string();
    // No insert is left in the format, so the formatter has no argument to read.
    const std::string format = EscapeMessageInserts(text);
    char* buffer = nullptr;
    SetLastError(ERROR_SUCCESS);
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                   format.c_str(), 0, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    // A text that starts with %0 formats to nothing: the formatter returns 0 with ERROR_NO_WORK_DONE.
    const bool emptyOutput = n == 0 && GetLastError() == kNoWorkDone;
    std::string formatted = n != 0 && buffer != nullptr ? std::string(buffer, n) : emptyOutput ? "" : text;
    if (buffer != nullptr)
        LocalFree(buffer);
    return formatted;
}
