/*
 * Checks how ArgumentsAfterProgramName cuts the program name and the blanks after it off a command
 * line and leaves the rest as it was typed, quotes included.
 */
#include "base/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandLine, ArgumentsStartAfterTheProgramNameAndItsBlanks) {
    struct Case {
        std::wstring line, arguments;
    } cases[] = {
        {L"zrvxipg.exe C:\\Guide\\a.txt", L"C:\\Guide\\a.txt"},
        {L"\"C:\\Program Files\\zrvxipg.exe\"  \t\"C:\\My Guide\\a.txt\"", L"\"C:\\My Guide\\a.txt\""},
        {L"\"C:\\Program Files\\zrvxipg.exe\"\"x\"", L"\"x\""},
        {L"zrvxipg.exe C:\\My Guide\\\x6771\xD55C.txt", L"C:\\My Guide\\\x6771\xD55C.txt"},
        {L"zrvxipg.exe", L""},
        {L"zrvxipg.exe   ", L""},
        {L"\"unclosed program name", L""},
        {L"", L""},
    };
    // A quoted name ends at its closing quote, even with no blank after it; one whose quote is not
    // closed takes the whole line.
    for (const Case& c : cases)
        EXPECT_EQ(ArgumentsAfterProgramName(std::wstring_view(c.line)), c.arguments);
    // The same rule for narrow strings.
    EXPECT_EQ(ArgumentsAfterProgramName(std::string_view("\"a b.exe\" x y")), "x y");
}

}  // namespace
