#include "base/command_line.h"

#include "base/ascii_case.h"

bool IsSwitch(std::string_view arguments, std::string_view name) {
    while (!arguments.empty() && static_cast<unsigned char>(arguments.front()) <= ' ')
        arguments.remove_prefix(1);
    while (!arguments.empty() && static_cast<unsigned char>(arguments.back()) <= ' ')
        arguments.remove_suffix(1);
    return arguments.size() == name.size() + 1 && arguments.front() == '/' &&
           EqualsIgnoringAsciiCase(arguments.substr(1), name);
}
