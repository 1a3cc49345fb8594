// The registry contract on the in-memory backend.
#include "contract/registry_contract.h"

#include "support/memory_registry_env.h"

namespace reg_contract {
INSTANTIATE_TEST_SUITE_P(Memory, RegistryContract, ::testing::Values(&MemoryRegistryEnv::Make));
}  // namespace reg_contract
