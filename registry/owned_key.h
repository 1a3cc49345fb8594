// A registry handle closed when it goes out of scope.
#pragma once

#include <utility>

#include "registry/registry_api.h"

class OwnedKey {
public:
    explicit OwnedKey(reg::RegistryApi& api, reg::Key key = reg::kNoKey) : api_(&api), key_(key) {}
    ~OwnedKey() {
        // A backend may throw (the in-memory one does when it plays a killed process); during
        // cleanup there is nothing left to do about a close that fails.
        try {
            Close();
        } catch (...) {
        }
    }
    OwnedKey(OwnedKey&& o) noexcept : api_(o.api_), key_(std::exchange(o.key_, reg::kNoKey)) {}
    OwnedKey& operator=(OwnedKey&&) = delete;
    OwnedKey(const OwnedKey&) = delete;
    OwnedKey& operator=(const OwnedKey&) = delete;

    reg::Key get() const { return key_; }
    // For an Open or Create call to fill in; a key held before is closed first.
    reg::Key* out() {
        Close();
        return &key_;
    }
    void Close() {
        if (key_ != reg::kNoKey)
            api_->CloseKey(std::exchange(key_, reg::kNoKey));
    }

private:
    reg::RegistryApi* api_;
    reg::Key key_;
};
