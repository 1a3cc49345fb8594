#include "schedule/date_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/code_pages.h"

namespace {

using code_pages::Cp932;

TEST(DatePicture, FindsTheDayOfTheWeekOnlyOutsideQuotesAndWholeCharacters) {
    struct Case {
        std::string picture;
        bool showsWeekday;
    } cases[] = {
        {"dddd, MMMM d, yyyy", true},
        {"ddd d MMM", true},
        {"yyyy/M/d", false},
        {"dd.MM.yyyy", false},
        {"yyyy'\x94N'M'\x8C\x8E'd'\x93\xFA'", false},  // yyyy'年'M'月'd'日', as Windows writes it
        {"yyyy\x94NM\x8C\x8E" "d\x93\xFA" "dddd", true},  // yyyy年M月d日dddd, as Wine does
        {"d 'ddd'", false},
        {"d 'it''s' ddd", true},
        {"d 'it''s ddd'", false},
        // Second bytes 0x64 ('d') after lead bytes 0x88, 0x89 and 0x8A, then one real 'd'.
        {"\x88" "d\x89" "d\x8A" "dd", false},
        {"\x88" "dddd", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatePictureShowsWeekday(c.picture, Cp932()), c.showsWeekday) << c.picture;
}

TEST(DatePicture, AddsTheShortDayNameWhenTheLocalesPictureHasNone) {
    EXPECT_EQ(LocaleDatePicture("M\x8C\x8E" "d\x93\xFA", Cp932()), "M\x8C\x8E" "d\x93\xFA (ddd)");
    EXPECT_EQ(LocaleDatePicture("dddd d MMMM yyyy", Cp932()), "dddd d MMMM yyyy");
}

}  // namespace
