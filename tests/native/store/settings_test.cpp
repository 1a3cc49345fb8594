// Settings under registry failures that only the in-memory backend can inject.
#include "store/settings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "registry/memory_registry.h"
#include "support/code_pages.h"

namespace {

const std::string kProfileKey = std::string(kProductKeyPath) + "\\CurrentProfile";

std::string Stored(const reg::MemoryRegistry& r, const char* name) {
    const auto v = r.GetValue(reg::kCurrentUser, kProfileKey, name);
    return v ? std::string(v->data.begin(), v->data.end()) : "(none)";
}

TEST(CIPGSettings, SetCurrentProfileWritesNameEvenWhenClassFails) {
    reg::MemoryRegistry r;
    CIPGSettings settings(r);
    // Calls: create the key, write Class, write Name.
    r.FailOperation(2, reg::kAccessDenied);
    EXPECT_FALSE(settings.SetCurrentProfile("DVD", "High"));
    EXPECT_EQ(Stored(r, "Class"), "(none)");
    EXPECT_EQ(Stored(r, "Name"), std::string("High", 5));

    CIPGSettings fresh(r);
    r.FailOperation(3, reg::kAccessDenied);
    EXPECT_FALSE(fresh.SetCurrentProfile("VCD", "Low"));
    EXPECT_EQ(Stored(r, "Class"), std::string("VCD", 4));
    EXPECT_EQ(Stored(r, "Name"), std::string("High", 5));
}

TEST(CIPGSettings, SetCurrentProfileWritesNothingWithoutAKey) {
    reg::MemoryRegistry r;
    {
        CIPGSettings settings(r);
        r.FailOperation(1, reg::kAccessDenied);
        r.ResetOperationCount();
        EXPECT_FALSE(settings.SetCurrentProfile("DVD", "High"));
        EXPECT_EQ(r.OperationCount(), 1u);
    }
    EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, kProductKeyPath));
    EXPECT_EQ(r.OpenHandleCount(), 0u);
}

TEST(CIPGSettings, AFailedUserReadFallsBackToTheMachineWidePair) {
    reg::MemoryRegistry r;
    const auto text = [](const char* s) { return std::vector<std::uint8_t>(s, s + std::strlen(s) + 1); };
    r.PutValue(reg::kCurrentUser, kProfileKey, "Class", reg::kTypeString, text("DVD"));
    r.PutValue(reg::kCurrentUser, kProfileKey, "Name", reg::kTypeString, text("High"));
    r.PutValue(reg::kLocalMachine, kProfileKey, "Class", reg::kTypeString, text("VCD"));
    r.PutValue(reg::kLocalMachine, kProfileKey, "Name", reg::kTypeString, text("Low"));
    CIPGSettings settings(r);
    std::string cls, name;
    // Calls: open the user's key, read Class, read Name (refused), open the machine's key, ...
    r.FailOperation(3, reg::kInvalidHandle);
    EXPECT_TRUE(settings.GetCurrentProfile(cls, name));
    EXPECT_EQ(cls, "VCD");
    EXPECT_EQ(name, "Low");
}

// Code page 932: a directory's last character decides its separator, and a value's lead byte alone
// at the end of the 512-byte read is not taken.
TEST(CIPGSettings, DirectoriesKeepDoubleByteCharactersWhole) {
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    const std::string recordings = "C:\\\x98^\x89\xE6\\\x95\x5C";  // ends in a character with 0x5C
    struct Case {
        std::string stored, installDir;
    } cases[] = {
        {recordings, recordings + "\\"},
        {recordings + "\\", recordings + "\\"},
        {"C:\\Rec\x95", "C:\\Rec\\"},
    };
    for (const Case& c : cases) {
        reg::MemoryRegistry r;
        r.PutValue(reg::kLocalMachine, kProductKeyPath, "", reg::kTypeString,
                   std::vector<std::uint8_t>(c.stored.begin(), c.stored.end() + 1));
        EXPECT_EQ(CIPGSettings(r).GetInstallDir(), c.installDir) << c.stored;
    }
    reg::MemoryRegistry r;
    const std::string full = std::string(511, 'a') + "\x95";  // 512 bytes, no terminator
    r.PutValue(reg::kCurrentUser, std::string(kProductKeyPath) + "\\WorkDir", "", reg::kTypeString,
               std::vector<std::uint8_t>(full.begin(), full.end()));
    EXPECT_EQ(CIPGSettings(r).GetWorkDir(), std::string(511, 'a'));
}

}  // namespace
