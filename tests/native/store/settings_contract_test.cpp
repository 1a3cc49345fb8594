// CIPGSettings on the in-memory backend.
#include "contract/settings_contract.h"

#include "support/memory_registry_env.h"

namespace reg_contract {
INSTANTIATE_TEST_SUITE_P(Memory, SettingsContract, ::testing::Values(&MemoryRegistryEnv::Make));
}  // namespace reg_contract
