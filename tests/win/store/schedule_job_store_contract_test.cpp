// The job list store's contract on the real registry, each test in empty scratch roots.
#include "contract/schedule_job_store_contract.h"

#include "store/registry_win.h"
#include "support/scratch_registry_win.h"

namespace {

class WineEnv : public job_store_contract::StoreEnv {
public:
    WineEnv() { EXPECT_TRUE(scratch_.Ok()); }
    reg::RegistryApi& Api() override { return reg::Win32Registry(); }

private:
    ScratchRegistry scratch_;
};

std::unique_ptr<job_store_contract::StoreEnv> MakeWineEnv() {
    return std::make_unique<WineEnv>();
}

}  // namespace

namespace job_store_contract {
INSTANTIATE_TEST_SUITE_P(Wine, ScheduleJobStoreContract, ::testing::Values(&MakeWineEnv));
}  // namespace job_store_contract
