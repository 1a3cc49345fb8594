// A registry contract's environment on the in-memory backend, which can tell its open handles.
#pragma once

#include <memory>

#include "contract/registry_fixture.h"
#include "registry/memory_registry.h"

class MemoryRegistryEnv : public reg_contract::RegistryEnv {
public:
    reg::RegistryApi& Api() override { return registry_; }
    long OpenHandles() override { return static_cast<long>(registry_.OpenHandleCount()); }

    static std::unique_ptr<reg_contract::RegistryEnv> Make() { return std::make_unique<MemoryRegistryEnv>(); }

private:
    reg::MemoryRegistry registry_;
};
