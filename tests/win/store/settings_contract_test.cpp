// CIPGSettings on the real registry, each test in empty scratch roots.
#include "contract/settings_contract.h"

#include "support/wine_registry_env_win.h"

namespace reg_contract {
INSTANTIATE_TEST_SUITE_P(Wine, SettingsContract, ::testing::Values(&WineRegistryEnv::Make));
}  // namespace reg_contract
