/*
 * Checks how FormatProfileDescription turns a profile's text into display text, with a table of
 * escapes and one long text.
 */
#include <gtest/gtest.h>

#include <string>

#include "profiles/profile_description_win.h"

namespace {

TEST(ProfileDescription, GoesThroughTheMessageFormatter) {
    // Line ends written as \n, a lone \r or %n come out as \r\n, while %1 and %0 stay as text
    // instead of asking for an argument or ending the output.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"first\nsecond", "first\r\nsecond"},
        {"ends\n", "ends\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"lone\rCR", "lone\r\nCR"},
        {"a%nb", "a\r\nb"},
        {"tab%tend", "tab\tend"},
        {"50%% off", "50% off"},
        {"%.%!% x", ".! x"},
        {"cut%0here", "cut%0here"},
        {"%0hidden", "%0hidden"},
        {"100%1 sure", "100%1 sure"},
        {"line\n%1", "line\r\n%1"},
        {"%1!d! and %99 and %%1", "%1!d! and %99 and %1"},
        {"back\\tslash", "back\\tslash"},
        // A lone "%" at the end makes the formatter fail: the text is shown as it is.
        {"x\nends in %", "x\nends in %"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatProfileDescription(c.text), c.shown) << c.text;
}

TEST(ProfileDescription, LongTextComesBackWhole) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "word word\n";
    const std::string shown = FormatProfileDescription(text);
    // Each of the 100 lines grows by one byte, \n to \r\n: 1000 bytes become 1100.
    EXPECT_EQ(shown.size(), text.size() + 100);
    EXPECT_EQ(shown.substr(0, 22), "word word\r\nword word\r\n");
}

}  // namespace
