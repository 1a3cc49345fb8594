// Translate through the string-table component: through real COM with the stand-in server, and with
// in-process fakes for components that misbehave.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/com_translator_win.h"
#include "support/language_server_win.h"

namespace {

using language_server::ComApartment;
using language_server::Registration;
using language_server::TempFile;

// Runs through A to Z again and again, so a text that is cut or shifted differs from the expected
// one, which a single repeated letter could hide.
std::string Letters(std::size_t n) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i)
        t.push_back(static_cast<char>('A' + i % 26));
    return t;
}

// Leaves registering to each test, because one of them needs the component to be absent.
class ComTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registration_.Loaded()) << language_server::ServerPath();
        ASSERT_TRUE(SUCCEEDED(com_.Result()));
    }

    Registration registration_;
    ComApartment com_;
};

TEST_F(ComTranslatorTest, TranslatesThroughTheRegisteredComponent) {
    ASSERT_EQ(registration_.Register(), S_OK);
    const TempFile file("Schedule Setting\tAufnahmeplan\r\nProfile Setting\tProfil\r\nFull\t" +
                        Letters(1023) + "\r\nOverlong\t" + Letters(2000) + "\r\n");
    ComTranslator translator;
    ASSERT_EQ(translator.Create(), S_OK);
    EXPECT_TRUE(translator.HasComponent());
    ASSERT_EQ(translator.Load(file.Path()), S_OK);

    EXPECT_EQ(translator.Translate("Schedule Setting"), "Aufnahmeplan");
    EXPECT_EQ(translator.Translate("Profile Setting"), "Profil");
    // A key the table does not know comes back as its own translation.
    EXPECT_EQ(translator.Translate("Unknown key"), "Unknown key");
    EXPECT_EQ(translator.Translate(""), "");
    // 1023 letters and the terminator fill the 1024-byte buffer exactly; the 2000 letters below
    // are cut to the same text.
    EXPECT_EQ(translator.Translate("Full"), Letters(1023));
    EXPECT_EQ(translator.Translate("Overlong"), Letters(1023));
    // Nothing is cached: the same key asked again gives the same text.
    EXPECT_EQ(translator.Translate("Schedule Setting"), "Aufnahmeplan");

    translator.Release();
    EXPECT_FALSE(translator.HasComponent());
    // Without a component the translator still works and hands back the key.
    EXPECT_EQ(translator.Translate("Schedule Setting"), "Schedule Setting");
}

TEST_F(ComTranslatorTest, MissingLanguageFileLeavesKeysUnchanged) {
    ASSERT_EQ(registration_.Register(), S_OK);
    ComTranslator translator;
    ASSERT_EQ(translator.Create(), S_OK);
    // Needed just for its path: with the suffix added it names a file that does not exist.
    const TempFile file("");
    EXPECT_EQ(translator.Load(file.Path() + ".missing"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(translator.Translate("Schedule Setting"), "Schedule Setting");
    EXPECT_EQ(translator.Translate("Profile Setting"), "Profile Setting");
}

TEST_F(ComTranslatorTest, UnregisteredComponentLeavesKeysUnchanged) {
    ASSERT_EQ(registration_.Unregister(), S_OK);
    ComTranslator translator;
    EXPECT_EQ(translator.Create(), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(translator.HasComponent());
    // With no component to pass the path to, Load itself reports the failure.
    EXPECT_EQ(translator.Load("language.txt"), E_POINTER);
    EXPECT_EQ(translator.Translate("Schedule Setting"), "Schedule Setting");
    EXPECT_EQ(translator.Translate("Profile Setting"), "Profile Setting");
    // Must do no harm when nothing is held.
    translator.Release();
}

// Has no ComApartment, so COM is not initialized on this thread. The expected code depends on the
// other tests having closed theirs.
TEST(ComTranslatorWithoutCom, CreateFailsAndKeysStayUnchanged) {
    ComTranslator translator;
    EXPECT_EQ(translator.Create(), CO_E_NOTINITIALIZED);
    EXPECT_EQ(translator.Translate("Schedule Setting"), "Schedule Setting");
}

// An in-process component whose answer a test chooses.
class FakeTable final : public ILanguageTable {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (riid != IID_IUnknown && riid != IID_ILanguageTable)
            return *object = nullptr, E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    // The counts are only recorded. Reaching 0 deletes nothing, since the tests keep the fake on
    // the stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE Load(const char* path) override {
        loaded = path;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Lookup(const char* key, char* text) override {
        ++lookups;
        lastKey = key;
        // Fills the whole buffer whatever the result, so a translator that used the text of a
        // failed lookup would be seen.
        std::memset(text, fill, kLanguageTextBufferSize);
        // With terminate = 4 the zero goes to index 3, and the text reads "xxx".
        if (terminate)
            text[terminate - 1] = '\0';
        return result;
    }

    ULONG refs = 1;
    int lookups = 0;
    std::string loaded, lastKey;
    HRESULT result = S_OK;
    char fill = 'x';
    std::size_t terminate = 0;  // 1-based position of the terminator; 0: none
};

TEST(ComTranslatorFake, ResultSignDecidesBetweenTextAndKey) {
    // Success goes by sign, not by equality with S_OK: S_FALSE is 1 and counts as found, while
    // both error codes are negative.
    const struct {
        HRESULT result;
        bool found;
    } cases[] = {
        {S_OK, true}, {S_FALSE, true}, {E_FAIL, false}, {HRESULT_FROM_WIN32(ERROR_NOT_FOUND), false}};
    for (const auto& c : cases) {
        FakeTable fake;
        fake.result = c.result;
        fake.terminate = 4;
        ComTranslator translator(&fake);
        EXPECT_EQ(translator.Translate("Key with blanks"), c.found ? "xxx" : "Key with blanks") << c.result;
        EXPECT_EQ(fake.lastKey, "Key with blanks");
    }
}

TEST(ComTranslatorFake, UnterminatedBufferIsNotReadPastItsEnd) {
    FakeTable fake;
    ComTranslator translator(&fake);
    // The fake writes 1024 times 'x' and no terminator; the translator must stop at 1023
    // characters.
    EXPECT_EQ(translator.Translate("Key"), std::string(kLanguageTextBufferSize - 1, 'x'));
}

TEST(ComTranslatorFake, LoadPassesThePathAndReleaseGivesTheReferenceBack) {
    FakeTable fake;
    // Set by hand because the constructor takes over a reference and does not add one: from 2,
    // Release must lead to 1.
    fake.refs = 2;  // ours and the translator's
    {
        ComTranslator translator(&fake);
        EXPECT_EQ(translator.Load("C:\\Zorvix II\\language.txt"), S_OK);
        EXPECT_EQ(fake.loaded, "C:\\Zorvix II\\language.txt");
        translator.Release();
        EXPECT_EQ(fake.refs, 1u);
        EXPECT_EQ(translator.Translate("Key"), "Key");
        // The key came back without the released component being asked.
        EXPECT_EQ(fake.lookups, 0);
    }
    // The destructor has run by now and must not give back the reference a second time.
    EXPECT_EQ(fake.refs, 1u) << "released twice";

    fake.refs = 2;
    { ComTranslator translator(&fake); }
    EXPECT_EQ(fake.refs, 1u) << "not released by the destructor";
}

}  // namespace
