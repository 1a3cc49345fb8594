// CIPGSettings on each registry backend: natively on MemoryRegistry, under Wine on the real
// registry. Include it from exactly one source file of a test program and instantiate
// SettingsContract with a factory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "contract/registry_fixture.h"
#include "store/settings.h"

namespace reg_contract {

// ---- CIPGSettings -------------------------------------------------------------------------------

class SettingsContract : public RegistryContract {
protected:
    // Writes one text value below the product key of the given root. An empty subkey means the
    // product key itself, and an empty name its default value, so `PutSetting(root, "", "", text)`
    // sets what GetInstallDir reads under the machine root.
    void PutSetting(reg::Key root, const char* subkey, const char* name, const std::string& text) {
        std::string path = kProductKeyPath;
        // Without this check an empty subkey would leave the path ending in a backslash.
        if (*subkey)
            path += std::string("\\") + subkey;
        PutString(root, path, name, text);
    }
    // Makes a key without writing a value to it, so a test can tell a key that lacks its value
    // from one that does not exist.
    void PutKey(reg::Key root, const char* subkey) {
        std::string path = kProductKeyPath;
        if (*subkey)
            path += std::string("\\") + subkey;
        Create(root, path);
    }
};

TEST_P(SettingsContract, InstallDirComesFromTheMachineWideKeyWithOneBackslash) {
    struct Case {
        // Null and "" differ: an empty stored text still gains the backslash, while a missing
        // value gives an empty result.
        const char* stored;  // null: no default value
        bool keyExists;
        std::string want;
    };
    const Case cases[] = {
        {"C:\\Rec", true, "C:\\Rec\\"},
        {"C:\\Rec\\", true, "C:\\Rec\\"},
        {"", true, "\\"},
        {nullptr, true, ""},
        {nullptr, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Each case starts without the key, or a default value from the case before would still be
        // there. The result is not checked, since there may be nothing to delete.
        api().DeleteKey(reg::kLocalMachine, kProductKeyPath);
        if (c.keyExists)
            PutKey(reg::kLocalMachine, "");
        if (c.stored)
            PutSetting(reg::kLocalMachine, "", "", c.stored);
        // A new object for each case, so nothing it holds can carry over.
        EXPECT_EQ(CIPGSettings(api()).GetInstallDir(), c.want);
    }
    // The current user's product key is never consulted, nor a key still open from another query.
    PutSetting(reg::kCurrentUser, "", "", "C:\\User");
    PutSetting(reg::kCurrentUser, "WorkDir", "", "D:\\Video");
    CIPGSettings settings(api());
    // This query has to come before GetInstallDir: it makes the object read a key of the current
    // user first.
    EXPECT_EQ(settings.GetWorkDir(), "D:\\Video");
    // The last case left no machine-wide key, so only an empty text is right. "C:\User\" would
    // mean the user's key was read, "D:\Video\" that the WorkDir key was reused.
    EXPECT_EQ(settings.GetInstallDir(), "");
}

TEST_P(SettingsContract, WorkDirPrefersTheCurrentUser) {
    // One object serves the whole test, so each query must see what was written since the one
    // before.
    CIPGSettings settings(api());
    EXPECT_EQ(settings.GetWorkDir(), "");
    PutSetting(reg::kLocalMachine, "WorkDir", "", "D:\\Machine");
    EXPECT_EQ(settings.GetWorkDir(), "D:\\Machine");
    // A current user's key without a default value falls back too.
    PutKey(reg::kCurrentUser, "WorkDir");
    EXPECT_EQ(settings.GetWorkDir(), "D:\\Machine");
    // So does one that is too long to read.
    PutSetting(reg::kCurrentUser, "WorkDir", "", std::string(512, 'w'));
    EXPECT_EQ(settings.GetWorkDir(), "D:\\Machine");
    PutSetting(reg::kCurrentUser, "WorkDir", "", "D:\\Video");
    EXPECT_EQ(settings.GetWorkDir(), "D:\\Video");
}

// Class and name must come from the same root. With only the class DVD for the user and VCD, Low
// for the machine, the answer is VCD, Low and not DVD, Low.
TEST_P(SettingsContract, CurrentProfileTakesOnlyACompletePairFromOneRoot) {
    struct Case {
        const char* what;
        const char *userClass, *userName, *machineClass, *machineName;  // null: no such value
        bool ok;
        const char *wantClass, *wantName;
    };
    const Case cases[] = {
        {"user pair wins", "DVD", "High", "VCD", "Low", true, "DVD", "High"},
        {"user class only", "DVD", nullptr, "VCD", "Low", true, "VCD", "Low"},
        {"user name only", nullptr, "High", "VCD", "Low", true, "VCD", "Low"},
        {"machine only", nullptr, nullptr, "VCD", "Low", true, "VCD", "Low"},
        {"partial user, partial machine", "DVD", nullptr, "VCD", nullptr, false, nullptr, nullptr},
        {"machine name only", nullptr, nullptr, nullptr, "Low", false, nullptr, nullptr},
        {"empty texts count", "", "", "VCD", "Low", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        api().DeleteKey(reg::kCurrentUser, std::string(kProductKeyPath) + "\\CurrentProfile");
        api().DeleteKey(reg::kLocalMachine, std::string(kProductKeyPath) + "\\CurrentProfile");
        // Both keys exist in every case, so what a case leaves out is a value, not the key. The
        // missing keys are tried after the loop.
        PutKey(reg::kCurrentUser, "CurrentProfile");
        PutKey(reg::kLocalMachine, "CurrentProfile");
        // Tests for null, not for empty text: the last case has to store "" as a real value.
        if (c.userClass)
            PutSetting(reg::kCurrentUser, "CurrentProfile", "Class", c.userClass);
        if (c.userName)
            PutSetting(reg::kCurrentUser, "CurrentProfile", "Name", c.userName);
        if (c.machineClass)
            PutSetting(reg::kLocalMachine, "CurrentProfile", "Class", c.machineClass);
        if (c.machineName)
            PutSetting(reg::kLocalMachine, "CurrentProfile", "Name", c.machineName);
        std::string cls, name;
        EXPECT_EQ(CIPGSettings(api()).GetCurrentProfile(cls, name), c.ok);
        // The texts are compared only on success; what a failed call leaves in them is not laid
        // down here.
        if (c.ok) {
            EXPECT_EQ(cls, c.wantClass);
            EXPECT_EQ(name, c.wantName);
        }
    }
    // Neither key exists.
    api().DeleteKey(reg::kCurrentUser, std::string(kProductKeyPath) + "\\CurrentProfile");
    api().DeleteKey(reg::kLocalMachine, std::string(kProductKeyPath) + "\\CurrentProfile");
    std::string cls, name;
    EXPECT_FALSE(CIPGSettings(api()).GetCurrentProfile(cls, name));
}

TEST_P(SettingsContract, SetCurrentProfileCreatesTheUsersKeysEvenAfterAFallback) {
    PutSetting(reg::kLocalMachine, "WorkDir", "", "D:\\Machine");
    PutSetting(reg::kLocalMachine, "CurrentProfile", "Class", "VCD");
    PutSetting(reg::kLocalMachine, "CurrentProfile", "Name", "Low");
    CIPGSettings settings(api());
    std::string cls, name;
    ASSERT_TRUE(settings.GetCurrentProfile(cls, name));
    EXPECT_EQ(settings.GetWorkDir(), "D:\\Machine");
    // Reading through the fallback must not create the user's product key.
    EXPECT_FALSE(Exists(reg::kCurrentUser, kProductKeyPath));

    ASSERT_TRUE(settings.SetCurrentProfile("DVD", ""));
    std::uint32_t type = 0;
    std::string bytes;
    const std::string key = std::string(kProductKeyPath) + "\\CurrentProfile";
    ASSERT_TRUE(Get(reg::kCurrentUser, key, "Class", &type, &bytes));
    EXPECT_EQ(type, reg::kTypeString);
    // The length 4 takes in the terminating zero, which is stored with the text: D, V, D, 0.
    EXPECT_EQ(bytes, std::string("DVD", 4));
    ASSERT_TRUE(Get(reg::kCurrentUser, key, "Name", &type, &bytes));
    // An empty name is still written, as its terminator alone, which makes the user's pair
    // complete.
    EXPECT_EQ(bytes, std::string(1, '\0'));
    // The machine-wide pair is untouched, and the user's pair now wins.
    ASSERT_TRUE(Get(reg::kLocalMachine, key, "Class", &type, &bytes));
    EXPECT_EQ(bytes, std::string("VCD", 4));
    // The same object that fell back to the machine-wide pair before must now return the user's,
    // empty name included.
    ASSERT_TRUE(settings.GetCurrentProfile(cls, name));
    EXPECT_EQ(cls, "DVD");
    EXPECT_EQ(name, "");
}

}  // namespace reg_contract
