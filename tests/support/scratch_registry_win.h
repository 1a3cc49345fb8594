// Gives a Windows test empty registry roots: for its life, HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE of this process are redirected to fresh scratch keys, deleted afterwards.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

class ScratchRegistry {
public:
    ScratchRegistry() {
        static unsigned serial = 0;
        std::snprintf(scratch_, sizeof scratch_, "%s\\%lu-%u-scratch", kParent, GetCurrentProcessId(),
                      ++serial);
        user_ = Make("User");
        machine_ = Make("Machine");
        ok_ = user_ && machine_ && RegOverridePredefKey(HKEY_CURRENT_USER, user_) == ERROR_SUCCESS &&
              RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine_) == ERROR_SUCCESS;
    }
    ~ScratchRegistry() {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        if (user_)
            RegCloseKey(user_);
        if (machine_)
            RegCloseKey(machine_);
        EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, scratch_), ERROR_SUCCESS);
        RegDeleteKeyA(HKEY_CURRENT_USER, kParent);  // fails while another test program uses it
    }
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    // False when the roots could not be redirected; a test must not go on then.
    bool Ok() const { return ok_; }

private:
    static constexpr const char* kParent = "Software\\zrvxipg-tests";

    HKEY Make(const char* name) {
        char path[300];
        std::snprintf(path, sizeof path, "%s\\%s", scratch_, name);
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr) != ERROR_SUCCESS)
            return nullptr;
        return key;
    }

    char scratch_[200];
    HKEY user_ = nullptr;
    HKEY machine_ = nullptr;
    bool ok_ = false;
};
