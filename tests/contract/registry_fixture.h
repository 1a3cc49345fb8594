// The fixture of the registry contracts: one test's registry from a factory per backend, and small
// helpers that close what they open.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "registry/registry_api.h"

namespace reg_contract {

// One test's registry: both roots empty when it is made, everything gone when it is destroyed.
class RegistryEnv {
public:
    virtual ~RegistryEnv() = default;
    virtual reg::RegistryApi& Api() = 0;
    // Handles opened and not closed, for backends that can tell; -1 when unknown.
    virtual long OpenHandles() { return -1; }
};

using RegistryFactory = std::unique_ptr<RegistryEnv> (*)();

class RegistryContract : public ::testing::TestWithParam<RegistryFactory> {
protected:
    void SetUp() override { env_ = GetParam()(); }
    void TearDown() override {
        for (reg::Key k : held_)
            api().CloseKey(k);
        if (!HasFailure() && env_->OpenHandles() >= 0) {
            EXPECT_EQ(env_->OpenHandles(), 0) << "a handle was left open";
        }
        env_.reset();
    }

    reg::RegistryApi& api() { return env_->Api(); }

    // Handles made through these helpers are closed after the test.
    reg::Key Create(reg::Key parent, const std::string& path, reg::Disposition* d = nullptr,
                    std::uint32_t access = 0xF003F) {
        reg::Key k = reg::kNoKey;
        EXPECT_EQ(api().CreateKey(parent, path, access, &k, d), reg::kSuccess) << path;
        if (k != reg::kNoKey)
            held_.push_back(k);
        return k;
    }
    reg::Key Open(reg::Key parent, const std::string& path, std::uint32_t access = 0x20019) {
        reg::Key k = reg::kNoKey;
        EXPECT_EQ(api().OpenKey(parent, path, access, &k), reg::kSuccess) << path;
        if (k != reg::kNoKey)
            held_.push_back(k);
        return k;
    }
    reg::Status OpenStatus(reg::Key parent, const std::string& path) {
        reg::Key k = reg::kNoKey;
        const reg::Status st = api().OpenKey(parent, path, 0x20019, &k);
        if (k != reg::kNoKey)
            api().CloseKey(k);
        return st;
    }
    bool Exists(reg::Key root, const std::string& path) { return OpenStatus(root, path) == reg::kSuccess; }

    void PutString(reg::Key root, const std::string& path, const char* name, const std::string& text) {
        const reg::Key k = Create(root, path);
        EXPECT_EQ(
            api().SetValue(k, name, reg::kTypeString, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                           static_cast<std::uint32_t>(text.size() + 1)),
            reg::kSuccess);
    }
    void PutBytes(reg::Key key, const char* name, std::uint32_t type, const std::string& bytes) {
        EXPECT_EQ(api().SetValue(key, name, type, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                 static_cast<std::uint32_t>(bytes.size())),
                  reg::kSuccess);
    }
    // The value's type and bytes, read with a buffer of exactly its size.
    bool Get(reg::Key root, const std::string& path, const char* name, std::uint32_t* type,
             std::string* bytes) {
        reg::Key k = reg::kNoKey;
        if (api().OpenKey(root, path, 0x20019, &k) != reg::kSuccess)
            return false;
        std::uint32_t size = 0;
        bool ok = api().QueryValue(k, name, type, nullptr, &size) == reg::kSuccess;
        if (ok) {
            std::vector<std::uint8_t> buf(size + 1);
            ok = api().QueryValue(k, name, type, buf.data(), &size) == reg::kSuccess;
            bytes->assign(reinterpret_cast<const char*>(buf.data()), size);
        }
        api().CloseKey(k);
        return ok;
    }

    std::unique_ptr<RegistryEnv> env_;
    std::vector<reg::Key> held_;
};

}  // namespace reg_contract
