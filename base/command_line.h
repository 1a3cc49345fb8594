// The text after the program name in a command line, as the C run-time hands it to WinMain: a program
// name in double quotes ends after the closing quote, one without at the first blank or control
// character; the blanks and control characters after it are skipped too. For the 8-bit and the wide
// command line alike.
#pragma once

#include <string_view>

template <class Char>
std::basic_string_view<Char> ArgumentsAfterProgramName(std::basic_string_view<Char> line) {
    const auto blankOrControl = [](Char c) { return static_cast<unsigned long>(c) <= ' '; };
    std::size_t i = 0;
    if (!line.empty() && line[0] == Char('"')) {
        const std::size_t close = line.find(Char('"'), 1);
        i = close == std::basic_string_view<Char>::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && !blankOrControl(line[i]))
            ++i;
    }
    while (i < line.size() && line[i] != Char('\0') && blankOrControl(line[i]))
        ++i;
    return line.substr(i);
}

// Whether the arguments are the switch alone ("/tidy"), without regard to case or surrounding blanks.
// An entry file cannot be named so: a path holds no slash at its start.
bool IsSwitch(std::string_view arguments, std::string_view name);
