// Our own texts under code page 1252: the recorder's table wins, and without it the English key stays,
// also for a Japanese user, since 1252 cannot spell the Japanese text. (The Japanese texts themselves
// are tested in code page 932, tests/e2e/cp932.)
#include "app/own_text_translator_win.h"

#include <gtest/gtest.h>

#include "app/own_texts.h"
#include "support/fake_translator.h"

namespace {

TEST(OwnTextTranslator, TheTableWinsAndTheEnglishKeyStaysWhereNoJapaneseCanBeShown) {
    ASSERT_EQ(GetACP(), 1252u);
    const FakeTranslator table(std::map<std::string, std::string>{{"every day", "jeden Tag"}});
    for (bool japanese : {false, true}) {
        const OwnTextTranslator t(table, GetModuleHandleA(nullptr), japanese);
        EXPECT_EQ(t.Translate("every day"), "jeden Tag");
        EXPECT_EQ(t.Translate("and %1 more"), "and %1 more");
        EXPECT_EQ(t.Translate("Browse"), "Browse");
    }
    EXPECT_EQ(OwnTextKeys().size(), kOwnTextCount);
    for (const std::string& key : OwnTextKeys())
        EXPECT_NE(OwnTextId(key), 0u) << key;
}

}  // namespace
