// The stand-in string-table server (zrvlang.dll) through real COM: its file format, the 1024-byte
// buffer and its registration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/language_server_win.h"

namespace {

using language_server::ComApartment;
using language_server::Registration;
using language_server::TempFile;

// The answer for a key without an entry. As a failure code it is negative, which sets it apart
// from S_OK with an empty text.
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

// Gives each test a registered server, an open apartment and one table with no file loaded.
// TearDown runs before the members are destroyed, so the table is released while COM is still up;
// com_ then goes before registration_, being declared after it.
class LanguageServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registration_.Loaded()) << language_server::ServerPath();
        // Has to come before CoCreateInstance, which finds the server through its registration.
        ASSERT_EQ(registration_.Register(), S_OK);
        ASSERT_TRUE(SUCCEEDED(com_.Result()));
        ASSERT_EQ(CoCreateInstance(CLSID_LanguageTable, nullptr, CLSCTX_INPROC_SERVER, IID_ILanguageTable,
                                   reinterpret_cast<void**>(&table_)),
                  S_OK);
        ASSERT_NE(table_, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when an assertion has ended SetUp early, and then there may be no
        // table yet.
        if (table_)
            table_->Release();
    }

    // Lookup into a 1024-byte buffer followed by guard bytes; the guard must come back untouched.
    HRESULT Lookup(const std::string& key, std::string& text) {
        // 1024 bytes for the text and 64 guard bytes, all 0xCC. No byte starts as zero, so a
        // terminator found later was written by the server.
        std::vector<char> buffer(kLanguageTextBufferSize + kGuard, '\xCC');
        const HRESULT hr = table_->Lookup(key.c_str(), buffer.data());
        for (std::size_t i = kLanguageTextBufferSize; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], '\xCC') << "byte " << i << " behind the buffer was written for " << key;
        const char* begin = buffer.data();
        const void* end = std::memchr(begin, '\0', kLanguageTextBufferSize);
        // The search for the terminator stops at byte 1024. A buffer without one, such as after a
        // miss that writes nothing, gives the marker text and is not read further.
        text = end ? std::string(begin, static_cast<const char*>(end) - begin) : "<no terminator>";
        return hr;
    }

    static constexpr std::size_t kGuard = 64;
    Registration registration_;
    ComApartment com_;
    ILanguageTable* table_ = nullptr;
};

TEST_F(LanguageServerTest, ReadsOneKeyAndTextPerLine) {
    // Line ends are mixed on purpose, and the last line has none.
    const TempFile file(
        "# Comment\tnot an entry\n"
        "Schedule Setting\tAufnahmeplan\r\n"
        "Profile Setting\tProfil\n"
        "\n"
        "a line without a tab\n"
        "Tabs\tone\ttwo\n"
        "Empty\t\n"
        "Twice\tfirst\n"
        "Twice\tsecond\n"
        "Umlaut\t\xC4nderung \xFC\r\n"
        "Last\tno line end");
    ASSERT_EQ(table_->Load(file.Path().c_str()), S_OK);

    // The rules behind the cases: the first tab ends the key and later tabs belong to the text; of
    // two lines with the same key the later wins; an empty text still counts as found. Keys must
    // match exactly, so another case, a trailing blank or a mere prefix is a miss.
    const struct {
        const char* key;
        const char* text;  // null: not found
    } cases[] = {
        {"Schedule Setting", "Aufnahmeplan"},
        {"Profile Setting", "Profil"},
        {"Tabs", "one\ttwo"},
        {"Empty", ""},
        {"Twice", "second"},
        {"Umlaut", "\xC4nderung \xFC"},
        {"Last", "no line end"},
        {"schedule setting", nullptr},
        {"Schedule Setting ", nullptr},
        {"Schedule", nullptr},
        {"# Comment", nullptr},
        {"a line without a tab", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        std::string text;
        const HRESULT hr = Lookup(c.key, text);
        if (c.text) {
            EXPECT_EQ(hr, S_OK) << c.key;
            EXPECT_EQ(text, c.text) << c.key;
        } else {
            EXPECT_EQ(hr, kNotFound) << c.key;
        }
    }
}

TEST_F(LanguageServerTest, UnknownKeyLeavesTheBufferAlone) {
    const TempFile file("Known\ttext\n");
    ASSERT_EQ(table_->Load(file.Path().c_str()), S_OK);
    char buffer[kLanguageTextBufferSize];
    std::memset(buffer, 'q', sizeof buffer);
    EXPECT_LT(table_->Lookup("Unknown", buffer), 0);
    // Compares all 1024 bytes, so even a server that only wrote a terminator at the start of the
    // buffer on a miss would fail.
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, 'q'));
}

TEST_F(LanguageServerTest, LongTextsAreCutTo1023BytesInsideTheBuffer) {
    std::string lines;
    // 1022 and 1023 fit with their terminator, 1024 is the first length to be cut, by one byte,
    // and 70000 is more than a 16-bit length can hold.
    const std::size_t lengths[] = {1022, 1023, 1024, 2000, 70000};
    auto textOf = [](std::size_t n) {
        std::string t;
        // The changing letters show where a text was cut: 1023 bytes end with index 1022, and 1022
        // % 26 is 8, an 'i'.
        for (std::size_t i = 0; i < n; ++i)
            t.push_back(static_cast<char>('a' + i % 26));
        return t;
    };
    for (std::size_t n : lengths)
        lines += "Long " + std::to_string(n) + "\t" + textOf(n) + "\r\n";
    const TempFile file(lines);
    ASSERT_EQ(table_->Load(file.Path().c_str()), S_OK);

    for (std::size_t n : lengths) {
        std::string text;
        EXPECT_EQ(Lookup("Long " + std::to_string(n), text), S_OK) << n;
        // For example, 1022 comes back whole, while 2000 comes back as its first 1023 letters.
        EXPECT_EQ(text, textOf(n < 1023 ? n : 1023)) << n;
    }
}

TEST_F(LanguageServerTest, MissingFileFailsAndEmptiesTheTable) {
    const TempFile file("Known\ttext\n");
    ASSERT_EQ(table_->Load(file.Path().c_str()), S_OK);
    const std::string missing = file.Path() + ".missing";

    EXPECT_EQ(table_->Load(missing.c_str()), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    std::string text;
    // The failed Load has dropped the entries of the file before, so no old text remains in use.
    EXPECT_EQ(Lookup("Known", text), kNotFound);

    // A missing directory has its own error code, apart from that of a missing file.
    EXPECT_EQ(table_->Load("Z:\\no such directory\\language.txt"), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(table_->Load(nullptr), E_POINTER);
}

TEST_F(LanguageServerTest, NullArgumentsAreRefused) {
    char buffer[kLanguageTextBufferSize];
    // No file is loaded here, so the answer must come from the argument check and not from a
    // failed search, which would give kNotFound.
    EXPECT_EQ(table_->Lookup(nullptr, buffer), E_POINTER);
    EXPECT_EQ(table_->Lookup("Known", nullptr), E_POINTER);
}

TEST_F(LanguageServerTest, OnlyTheTableInterfaceIsOffered) {
    IUnknown* unknown = nullptr;
    ASSERT_EQ(table_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    unknown->Release();
    // Starts as non-null so that the check below proves the server cleared it, as COM demands of a
    // refused QueryInterface.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(table_->QueryInterface(IID_IDispatch, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
}

// Registration, without a test's own registration in the way.
class LanguageServerRegistrationTest : public ::testing::Test {
protected:
    // Only the result matters to the tests, so a table that was created is released at once.
    static HRESULT CreateTable() {
        ILanguageTable* table = nullptr;
        const HRESULT hr = CoCreateInstance(CLSID_LanguageTable, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_ILanguageTable, reinterpret_cast<void**>(&table));
        if (table)
            table->Release();
        return hr;
    }
    // regsvr32 of the prefix, as the demo and a user register the server.
    static DWORD RunRegsvr32(const std::string& arguments) {
        // /s keeps regsvr32 from showing a message box that nobody would answer; the quotes allow
        // blanks in the path.
        std::string command = "regsvr32.exe /s " + arguments + " \"" + language_server::ServerPath() + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        // If the start fails, the error code is returned with its top bit set, so it cannot be 0:
        // error 2 becomes 0x80000002.
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            return GetLastError() | 0x80000000u;
        WaitForSingleObject(process.hProcess, 60000);
        // If the wait of 60 s runs out, the process still reports STILL_ACTIVE, which is 259 and
        // so fails the tests' comparison with 0.
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return code;
    }

    Registration registration_;
    ComApartment com_;
};

TEST_F(LanguageServerRegistrationTest, RegistersItsOwnPathAsApartmentServer) {
    ASSERT_EQ(registration_.Register(), S_OK);
    std::string server, model;
    ASSERT_TRUE(language_server::ReadClassesString(Registration::ServerKey(), nullptr, server));
    ASSERT_TRUE(language_server::ReadClassesString(Registration::ServerKey(), "ThreadingModel", model));
    // Paths are compared without regard to case, as Windows file names are.
    EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, server.c_str(), -1,
                             language_server::ServerPath().c_str(), -1),
              CSTR_EQUAL)
        << server;
    EXPECT_EQ(model, "Apartment");
    EXPECT_EQ(CreateTable(), S_OK);

    ASSERT_EQ(registration_.Unregister(), S_OK);
    EXPECT_FALSE(language_server::ReadClassesString(Registration::ServerKey(), nullptr, server));
    EXPECT_EQ(CreateTable(), REGDB_E_CLASSNOTREG);
    // Unregistering must also succeed when no entry is left.
    EXPECT_EQ(registration_.Unregister(), S_OK) << "unregistering twice";
}

TEST_F(LanguageServerRegistrationTest, Regsvr32RegistersAndUnregisters) {
    // Starts without an entry, so that the creation below can only succeed through what regsvr32
    // wrote.
    ASSERT_EQ(registration_.Unregister(), S_OK);
    EXPECT_EQ(RunRegsvr32(""), 0u);
    EXPECT_EQ(CreateTable(), S_OK);
    EXPECT_EQ(RunRegsvr32("/u"), 0u);
    EXPECT_EQ(CreateTable(), REGDB_E_CLASSNOTREG);
}

}  // namespace
