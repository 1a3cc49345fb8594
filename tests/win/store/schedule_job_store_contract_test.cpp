// The job list store's contract on the real registry, each test in empty scratch roots.
#include "contract/schedule_job_store_contract.h"

#include "support/wine_registry_env_win.h"

namespace job_store_contract {
INSTANTIATE_TEST_SUITE_P(Wine, ScheduleJobStoreContract, ::testing::Values(&WineRegistryEnv::Make));
}  // namespace job_store_contract
