#include "profiles/profile_description_win.h"

#include <windows.h>

#include "profiles/profile_summary.h"

std::string FormatProfileDescription(const std::string& text) {
    if (text.empty())
        return std::string();
    // No insert is left in the format, so the formatter has no argument to read.
    const std::string format = EscapeMessageInserts(text);
    char* buffer = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                   format.c_str(), 0, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string formatted = n != 0 && buffer != nullptr ? std::string(buffer, n) : text;
    if (buffer != nullptr)
        LocalFree(buffer);
    return formatted;
}
