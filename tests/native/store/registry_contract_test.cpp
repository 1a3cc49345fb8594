// The registry contract on the in-memory backend.
#include "contract/registry_contract.h"

#include "store/memory_registry.h"

namespace {

// Owns its registry, so keys and open handles of one environment cannot show up in another.
class MemoryEnv : public reg_contract::RegistryEnv {
public:
    reg::RegistryApi& Api() override { return registry_; }
    long OpenHandles() override { return static_cast<long>(registry_.OpenHandleCount()); }

private:
    reg::MemoryRegistry registry_;
};

// Builds a new, empty registry at each call.
std::unique_ptr<reg_contract::RegistryEnv> MakeMemoryEnv() {
    return std::make_unique<MemoryEnv>();
}

}  // namespace

namespace reg_contract {
// The parameter is the factory's address, not an environment, so the suite can make its own.
INSTANTIATE_TEST_SUITE_P(Memory, RegistryContract, ::testing::Values(&MakeMemoryEnv));
INSTANTIATE_TEST_SUITE_P(Memory, SettingsContract, ::testing::Values(&MakeMemoryEnv));
}  // namespace reg_contract
