/*
 * Runs LeadingInteger over a table of texts: white space is skipped, one sign is taken, digits
 * count up to the first other character, no digits give 0, and values beyond int stop at INT_MIN
 * or INT_MAX.
 */
#include "guide/leading_integer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(LeadingInteger, ReadsLikeAtoiButSaturates) {
    struct Case {
        // A std::string, not a char pointer, so that a case can hold a NUL: the two bytes NUL and
        // 5 give 0, as NUL is no white space.
        std::string text;
        int value;
    } cases[] = {
        {"07", 7},
        {" 7", 7},
        {"7:", 7},
        {"ab", 0},
        {"", 0},
        {"-5", -5},
        {"+5", 5},
        {"\t\r\n\v\f 12x3", 12},
        {"- 5", 0},
        {"--5", 0},
        {"5 5", 5},
        {"\x85"
         "5",
         0},  // bytes above 127 are not white space
        {std::string("\0"
                     "5",
                     2),
         0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"000000000000000000000000042", 42},
        // 2^64 and 2^64 + 5: a magnitude kept in 64 bits without the cap would wrap to 0 and 5.
        {"18446744073709551616", INT_MAX},
        {"18446744073709551621", INT_MAX},
        {"-18446744073709551616", INT_MIN},
        {"-18446744073709551621", INT_MIN},
        {std::string(5000, '9'), INT_MAX},
        {"-" + std::string(5000, '9'), INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
