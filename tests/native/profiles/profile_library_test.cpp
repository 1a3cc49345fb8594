/*
 * Runs the profile library against an in-memory registry and a scratch folder. Loading takes the
 * install directory from the registry, reads Default.prf and then UserDef.prf, and finally settles
 * which profile is current, which may write to the per-user key. Records are found by class and
 * name joined into one key, and several tests follow what that means for counts, indexes and
 * repeated keys. Tests that need no files hand the bytes straight to AddProfileFile, and the
 * registry must be filled before the call that reads it.
 */
#include "profiles/profile_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "registry/memory_registry.h"
#include "tests/support/profile_text.h"

namespace {

using profile_text::Record;
using V = std::vector<std::string>;

const char kProduct[] = "Software\\Halvane\\Zorvix II";
// The same path is used under both roots: the per-user pair is tried first and the machine-wide
// one is the fallback.
const char kCurrent[] = "Software\\Halvane\\Zorvix II\\CurrentProfile";

// String data carries its terminating zero as part of the value, so it is added here and expected
// again when values are read back.
std::vector<std::uint8_t> Sz(const std::string& s) {
    std::vector<std::uint8_t> b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// A library over an in-memory registry whose install directory is a scratch folder. The install
// directory gets a backslash appended, so the files are named after that exact path.
class ProfileLibraryTest : public ::testing::Test {
protected:
    // Runs after the library has been constructed, so the install directory becomes known too late
    // for the constructor and has to be read when profiles are loaded.
    void SetUp() override {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the X
        // characters in place.
        char pattern[] = "/tmp/prof-lib-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The value without a name holds the directory.
        registry_.PutValue(reg::kLocalMachine, kProduct, "", reg::kTypeString, Sz(dir_ + "/"));
    }
    // The files go first, since rmdir removes only an empty folder. Removing a file the test never
    // wrote fails without consequence, but a test that writes under another name has to extend
    // this list.
    void TearDown() override {
        for (const char* f : {"Default.prf", "UserDef.prf"})
            std::remove(Path(f).c_str());
        rmdir(dir_.c_str());
    }

    // On a POSIX system the backslash is an ordinary character, so the file on disk is called
    // "\Default.prf" inside the scratch folder. Without it the library would look for a different
    // name.
    std::string Path(const char* file) const { return dir_ + "/\\" + file; }
    void Write(const char* file, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before a test loads it. Binary mode leaves line ends as given.
        std::ofstream(Path(file), std::ios::binary) << bytes;
    }

    // A null class or name leaves that value out, which is how a test sets up an incomplete pair.
    void PutCurrent(reg::Key root, const char* cls, const char* name) {
        if (cls)
            registry_.PutValue(root, kCurrent, "Class", reg::kTypeString, Sz(cls));
        if (name)
            registry_.PutValue(root, kCurrent, "Name", reg::kTypeString, Sz(name));
    }
    // Tells a value that is absent from one that is there but empty: the latter still holds its
    // terminator.
    std::optional<std::string> UserCurrent(const char* value) const {
        const auto v = registry_.GetValue(reg::kCurrentUser, kCurrent, value);
        if (!v)
            return std::nullopt;
        EXPECT_EQ(v->type, reg::kTypeString);
        return std::string(v->data.begin(), v->data.end());  // terminator included
    }

    // Walks the library by index, so both the reported count and the record behind each index are
    // checked. A "null" in the result marks an index below the count that has no record.
    V Loaded() const {
        V out;
        for (int i = 0; i < library_.GetProfileCount(); ++i) {
            const ProfileRecord* r = library_.GetProfileAt(i);
            out.push_back(r ? r->Class + "|" + r->Name + "|" + r->Description : "null");
        }
        return out;
    }

    std::string dir_;
    reg::MemoryRegistry registry_;
    // Declared after registry_ because members are initialised in order and this one is built from
    // it.
    CProfileLibrary library_{registry_};
};

// The default file may hold any class, including "User Define", while the DVD record in the user
// file is refused. Indexes follow the order of reading.
TEST_F(ProfileLibraryTest, LoadsDefaultThenUserDefinedProfiles) {
    Write("Default.prf", Record("DVD", "High") + Record("User Define", "FromDefault") + Record("VCD", "Low"));
    Write("UserDef.prf", Record("User Define", "Mine") + Record("DVD", "Rejected"));
    EXPECT_TRUE(library_.LoadProfiles());
    EXPECT_EQ(Loaded(),
              (V{"DVD|High|Desc", "User Define|FromDefault|Desc", "VCD|Low|Desc", "User Define|Mine|Desc"}));
    // Four profiles make 3 the last index; one past it and a negative one both give null.
    EXPECT_EQ(library_.GetProfileAt(4), nullptr);
    EXPECT_EQ(library_.GetProfileAt(-1), nullptr);

    const ProfileRecord* mine = library_.FindProfile("User Define", "Mine");
    ASSERT_NE(mine, nullptr);
    // Compares addresses: looking up by key and by index must lead to the same stored record.
    EXPECT_EQ(mine, library_.GetProfileAt(3));
    EXPECT_TRUE(library_.HasProfile("User Define", "Mine"));
    EXPECT_FALSE(library_.HasProfile("DVD", "Rejected"));
    EXPECT_FALSE(library_.HasProfile("DVD", "high"));
    EXPECT_FALSE(library_.HasProfile("DVD ", "High"));
    // The key is class and name with nothing between them.
    EXPECT_TRUE(library_.HasProfile("DVDHigh", ""));
}

// Either file may be missing without keeping the other from loading.
TEST_F(ProfileLibraryTest, MissingFilesAreSkipped) {
    Write("UserDef.prf", Record("User Define", "Mine"));
    library_.LoadProfiles();
    EXPECT_EQ(Loaded(), V{"User Define|Mine|Desc"});

    std::remove(Path("UserDef.prf").c_str());
    Write("Default.prf", Record("DVD", "High"));
    library_.LoadProfiles();  // replaces what was loaded before
    EXPECT_EQ(Loaded(), V{"DVD|High|Desc"});
}

TEST_F(ProfileLibraryTest, EmptyLibraryFindsNothingAndWritesNothing) {
    library_.LoadProfiles();
    EXPECT_EQ(library_.GetProfileCount(), 0);
    EXPECT_EQ(library_.GetProfileAt(0), nullptr);
    // With no profile at index 0 there is nothing to fall back on, so no pair is written and the
    // per-user key is not even created.
    EXPECT_EQ(library_.ResolveCurrentProfile(), nullptr);
    EXPECT_FALSE(registry_.KeyExists(reg::kCurrentUser, kCurrent));

    // Records that were there before are gone after FreeProfiles.
    library_.AddProfileFile(Record("DVD", "High"), ProfileFileKind::Default);
    EXPECT_EQ(library_.GetProfileCount(), 1);
    EXPECT_TRUE(library_.FreeProfiles());
    EXPECT_EQ(library_.GetProfileCount(), 0);
    EXPECT_FALSE(library_.HasProfile("DVD", "High"));
}

TEST_F(ProfileLibraryTest, RepeatedKeysCountOnceAndTheLastRecordWins) {
    // K1, K1, K2: two keys; both entries of K1 reach the second K1 record; K2 only by name.
    library_.AddProfileFile(
        Record("K", "1", "first") + Record("K", "1", "second") + Record("K", "2", "third"),
        ProfileFileKind::Default);
    // The count is the number of different keys, 2, but the index walks the entries in load order:
    // K1, K1, K2. Indexes 0 and 1 therefore both lead to K1, and the entry for K2 lies past the
    // count.
    EXPECT_EQ(Loaded(), (V{"K|1|second", "K|1|second"}));
    EXPECT_EQ(library_.GetProfileAt(2), nullptr);
    ASSERT_NE(library_.FindProfile("K", "2"), nullptr);
    EXPECT_EQ(library_.FindProfile("K", "2")->Description, "third");

    // A|BC and AB|C share the key ABC: one profile, the one loaded last, under index 0.
    library_.FreeProfiles();
    library_.AddProfileFile(Record("A", "BC"), ProfileFileKind::Default);
    library_.AddProfileFile(Record("User Define", "U"), ProfileFileKind::UserDefined);
    library_.AddProfileFile(Record("AB", "C"), ProfileFileKind::Default);
    // The entries are ABC, User DefineU and ABC again. Two keys make the count 2, and index 0
    // shows the record that took over ABC last.
    EXPECT_EQ(Loaded(), (V{"AB|C|Desc", "User Define|U|Desc"}));
    EXPECT_EQ(library_.FindProfile("A", "BC"), library_.FindProfile("AB", "C"));
}

// Which profile ResolveCurrentProfile returns and what it leaves in the per-user key.
TEST_F(ProfileLibraryTest, ResolvesTheCurrentProfileAndRepairsItWhenStale) {
    // The descriptions differ so that a row can tell which record came back without relying on
    // class and name.
    const std::string file = Record("DVD", "High", "first") + Record("VCD", "Low", "second");
    struct Case {
        const char* what;
        const char *userClass, *userName, *machineClass, *machineName;
        const char* expected;                  // description of the returned profile
        const char *storedClass, *storedName;  // per-user values afterwards; null: none
    } cases[] = {
        {"per-user pair", "VCD", "Low", "DVD", "High", "second", "VCD", "Low"},
        {"machine-wide pair used, not copied", nullptr, nullptr, "VCD", "Low", "second", nullptr, nullptr},
        {"incomplete per-user pair falls back", "DVD", nullptr, "VCD", "Low", "second", "DVD", nullptr},
        {"nothing stored: index 0 written", nullptr, nullptr, nullptr, nullptr, "first", "DVD", "High"},
        {"stale per-user pair replaced", "VCD", "Gone", "VCD", "Low", "first", "DVD", "High"},
        {"stale machine-wide pair repaired per user", nullptr, nullptr, "vcd", "Low", "first", "DVD", "High"},
        {"key compares class and name together", "VC", "DLow", nullptr, nullptr, "second", "VC", "DLow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the row before may have stored. On the machine side just the current-profile
        // key goes, so the install directory stays.
        registry_.RemoveTree(reg::kCurrentUser, "Software");
        registry_.RemoveTree(reg::kLocalMachine, kCurrent);
        if (c.userClass || c.userName)
            PutCurrent(reg::kCurrentUser, c.userClass, c.userName);
        if (c.machineClass)
            PutCurrent(reg::kLocalMachine, c.machineClass, c.machineName);
        // Loaded afresh for each row, so that index 0 is DVD|High. AddProfileFile adds to what is
        // there and would otherwise pile up repeated keys.
        library_.FreeProfiles();
        library_.AddProfileFile(file, ProfileFileKind::Default);

        // "VC" with "DLow" joins to the same key as "VCD" with "Low", so that pair counts as found
        // and stays as stored. "VCD" with "Gone" matches nothing, so the profile at index 0 is
        // returned and written.
        const ProfileRecord* current = library_.ResolveCurrentProfile();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->Description, c.expected);
        const auto cls = UserCurrent("Class");
        const auto name = UserCurrent("Name");
        EXPECT_EQ(cls, c.storedClass ? std::optional<std::string>(std::string(c.storedClass) + '\0')
                                     : std::nullopt);
        EXPECT_EQ(name,
                  c.storedName ? std::optional<std::string>(std::string(c.storedName) + '\0') : std::nullopt);
        // When the machine-wide pair was good enough, the lookup must not leave even an empty
        // per-user key behind.
        if (!c.userClass && !c.storedClass) {
            EXPECT_FALSE(registry_.KeyExists(reg::kCurrentUser, kCurrent));
        }
    }
}

TEST_F(ProfileLibraryTest, WritesTheClassAndNameOfTheRecordAtIndexZero) {
    // Index 0's entry is A|BC, but the record under ABC is AB|C: that is what gets stored.
    library_.AddProfileFile(Record("A", "BC") + Record("AB", "C", "later"), ProfileFileKind::Default);
    const ProfileRecord* current = library_.ResolveCurrentProfile();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Description, "later");
    // Storing A and BC would give the same key, so this checks the record's own fields and not
    // merely that the pair can be found again.
    EXPECT_EQ(UserCurrent("Class"), std::string("AB") + '\0');
    EXPECT_EQ(UserCurrent("Name"), std::string("C") + '\0');
}

// No call to ResolveCurrentProfile here: loading alone has to notice that DVD with Missing does
// not exist and store the profile at index 0.
TEST_F(ProfileLibraryTest, LoadingResolvesTheCurrentProfile) {
    Write("Default.prf", Record("DVD", "High"));
    PutCurrent(reg::kCurrentUser, "DVD", "Missing");
    library_.LoadProfiles();
    EXPECT_EQ(UserCurrent("Name"), std::string("High") + '\0');
}

}  // namespace
