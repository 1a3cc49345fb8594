// The registry contract on the real registry. Each test gets empty roots: HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE are redirected to scratch keys that are deleted afterwards.
#include "contract/registry_contract.h"

#include <windows.h>

#include <cstdio>

#include "store/registry_win.h"

namespace {

const char kScratchParent[] = "Software\\zrvxipg-tests";

// The parent key is shared between runs, while the process id and a counter keep the roots of runs
// and tests apart: the second environment in process 1234 works under 1234-2.
class WineEnv : public reg_contract::RegistryEnv {
public:
    WineEnv() {
        static unsigned serial = 0;
        std::snprintf(scratch_, sizeof scratch_, "%s\\%lu-%u", kScratchParent, GetCurrentProcessId(),
                      ++serial);
        // Both scratch keys have to exist before the first redirection. MakeScratch opens its path
        // under HKEY_CURRENT_USER, so once that root is redirected the machine key would land
        // inside the user one.
        user_ = MakeScratch("User");
        machine_ = MakeScratch("Machine");
        EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, user_), ERROR_SUCCESS);
        EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine_), ERROR_SUCCESS);
    }
    ~WineEnv() override {
        // Null gives a root its real key back. This has to come before the deletion, because
        // scratch_ is a path under the real HKEY_CURRENT_USER.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(user_);
        RegCloseKey(machine_);
        EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, scratch_), ERROR_SUCCESS);
        RegDeleteKeyA(HKEY_CURRENT_USER, kScratchParent);  // fails while another run uses it
    }
    reg::RegistryApi& Api() override { return reg::Win32Registry(); }

private:
    HKEY MakeScratch(const char* name) {
        char path[300];
        std::snprintf(path, sizeof path, "%s\\%s", scratch_, name);
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }

    // Filled in before the first MakeScratch call, which builds on it, and needed again by the
    // destructor.
    char scratch_[200];
    HKEY user_ = nullptr;
    HKEY machine_ = nullptr;
};

std::unique_ptr<reg_contract::RegistryEnv> MakeWineEnv() {
    return std::make_unique<WineEnv>();
}

}  // namespace

namespace reg_contract {
INSTANTIATE_TEST_SUITE_P(Wine, RegistryContract, ::testing::Values(&MakeWineEnv));
INSTANTIATE_TEST_SUITE_P(Wine, SettingsContract, ::testing::Values(&MakeWineEnv));
}  // namespace reg_contract
