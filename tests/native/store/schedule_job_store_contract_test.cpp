// The job list store's contract on the in-memory backend.
#include "contract/schedule_job_store_contract.h"

#include "store/memory_registry.h"

namespace {

class MemoryEnv : public job_store_contract::StoreEnv {
public:
    reg::RegistryApi& Api() override { return registry_; }
    long OpenHandles() override { return static_cast<long>(registry_.OpenHandleCount()); }

private:
    reg::MemoryRegistry registry_;
};

std::unique_ptr<job_store_contract::StoreEnv> MakeMemoryEnv() {
    return std::make_unique<MemoryEnv>();
}

}  // namespace

namespace job_store_contract {
INSTANTIATE_TEST_SUITE_P(Memory, ScheduleJobStoreContract, ::testing::Values(&MakeMemoryEnv));
}  // namespace job_store_contract
