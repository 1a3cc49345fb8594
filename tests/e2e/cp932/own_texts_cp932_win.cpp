// Our own texts for a Japanese user in code page 932: each has its Japanese text in the exe's
// resources, used where the recorder's table has none.
#include <gtest/gtest.h>

#include "app/own_text_translator_win.h"
#include "app/own_texts.h"
#include "support/fake_translator.h"

namespace {

TEST(OwnTextTranslator, EveryOwnTextHasItsJapaneseTextAndTheTableStillWins) {
    ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
    ASSERT_TRUE(OwnTextTranslator::UserInterfaceIsJapanese());
    const FakeTranslator none;
    const OwnTextTranslator t(none, GetModuleHandleA(nullptr), true);
    for (const std::string& key : OwnTextKeys()) {
        const std::string text = t.Translate(key);
        EXPECT_NE(text, key);
        // The inserts stay, for the lines to fill in.
        for (const char* insert : {"%1", "%2", "%3", "%4", "%5"})
            EXPECT_EQ(text.find(insert) != std::string::npos, key.find(insert) != std::string::npos) << key;
    }
    EXPECT_EQ(t.Translate("every day"), "\x96\x88\x93\xFA");                      // 毎日
    EXPECT_EQ(t.Translate("and %1 more"), "\x82\xD9\x82\xA9%1\x8C\x8F");          // ほか%1件
    EXPECT_EQ(t.Translate("Browse"), "Browse") << "a key of the recorder's stays as it is";
    const FakeTranslator table(std::map<std::string, std::string>{{"every day", "table's"}});
    EXPECT_EQ(OwnTextTranslator(table, GetModuleHandleA(nullptr), true).Translate("every day"), "table's");
}

}  // namespace
