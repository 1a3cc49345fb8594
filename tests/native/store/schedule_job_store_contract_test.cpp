// The job list store's contract on the in-memory backend.
#include "contract/schedule_job_store_contract.h"

#include "support/memory_registry_env.h"

namespace job_store_contract {
INSTANTIATE_TEST_SUITE_P(Memory, ScheduleJobStoreContract, ::testing::Values(&MemoryRegistryEnv::Make));
}  // namespace job_store_contract
