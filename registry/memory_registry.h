// An in-memory registry with Windows semantics, for native tests and benchmarks: case-insensitive
// key and value names, kMoreData for a short buffer, DeleteKey refusing a key with subkeys,
// CreateKey making every missing key on a path. It counts operations and can inject a failure or
// "kill the process" after a number of operations.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "registry/registry_api.h"

namespace reg {

// Thrown by every operation once a kill has been armed and its count reached: the registry keeps
// what was done before, as after a process was killed.
struct ProcessKilled {};

struct StoredValue {
    std::uint32_t type = kTypeNone;
    std::vector<std::uint8_t> data;
    bool operator==(const StoredValue& o) const { return type == o.type && data == o.data; }
};

class MemoryRegistry : public RegistryApi {
public:
    MemoryRegistry();
    ~MemoryRegistry() override;

    Status OpenKey(Key parent, const std::string& path, std::uint32_t access, Key* result) override;
    Status CreateKey(Key parent, const std::string& path, std::uint32_t access, Key* result,
                     Disposition* disposition) override;
    Status QueryValue(Key key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                      std::uint32_t* size) override;
    Status SetValue(Key key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                    std::uint32_t size) override;
    Status DeleteValue(Key key, const std::string& name) override;
    Status QueryKeyInfo(Key key, KeyInfo* info) override;
    Status EnumValue(Key key, std::uint32_t index, char* name, std::uint32_t* nameLength, std::uint32_t* type,
                     std::uint8_t* data, std::uint32_t* size) override;
    Status DeleteKey(Key parent, const std::string& subkey) override;
    Status CloseKey(Key key) override;

    // Every call of the operations above counts as one, failed calls included.
    std::uint64_t OperationCount() const;
    void ResetOperationCount();
    // After n more operations have run, every further operation throws ProcessKilled (n = 0: the
    // next one throws) until Revive.
    void KillAfter(std::uint64_t n);
    void Revive();
    // The n-th following operation (1 = the next) returns status instead of running.
    void FailOperation(std::uint64_t n, Status status);
    // Handles opened and not yet closed (predefined roots excluded).
    std::size_t OpenHandleCount() const;

    // Direct access for tests; not counted, never fail or throw. root is kCurrentUser or
    // kLocalMachine; path is backslash-separated below it.
    bool KeyExists(Key root, const std::string& path) const;
    std::optional<StoredValue> GetValue(Key root, const std::string& path, const std::string& name) const;
    void PutValue(Key root, const std::string& path, const std::string& name, std::uint32_t type,
                  const std::vector<std::uint8_t>& data);  // creates missing keys
    void PutKey(Key root, const std::string& path);       // creates missing keys
    void RemoveTree(Key root, const std::string& path);    // the key and everything below it
    std::vector<std::string> SubKeyNames(Key root, const std::string& path) const;  // in creation order

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace reg
