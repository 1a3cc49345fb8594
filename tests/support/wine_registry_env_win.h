// A registry contract's environment on the real registry: empty scratch roots for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "contract/registry_fixture.h"
#include "registry/registry_win.h"
#include "support/scratch_registry_win.h"

class WineRegistryEnv : public reg_contract::RegistryEnv {
public:
    WineRegistryEnv() { EXPECT_TRUE(scratch_.Ok()); }
    reg::RegistryApi& Api() override { return reg::Win32Registry(); }

    static std::unique_ptr<reg_contract::RegistryEnv> Make() { return std::make_unique<WineRegistryEnv>(); }

private:
    ScratchRegistry scratch_;
};
