// A registry that passes every call on to another after telling a hook which call it is: the
// operation, the full path of its key (as far as the keys opened through it tell) and the value's name.
// Tests use it to act at one exact step of the store: pause there, or let another program in.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "registry/registry_api.h"

class HookedRegistry : public reg::RegistryApi {
public:
    using Hook = std::function<void(const std::string& op, const std::string& path, const std::string& value)>;
    HookedRegistry(reg::RegistryApi& r, Hook hook) : r_(r), hook_(std::move(hook)) {}

    reg::Status OpenKey(reg::Key p, const std::string& path, std::uint32_t a, reg::Key* k) override {
        Call("OpenKey", Path(p, path));
        return Opened(r_.OpenKey(p, path, a, k), p, path, k);
    }
    reg::Status CreateKey(reg::Key p, const std::string& path, std::uint32_t a, reg::Key* k,
                          reg::Disposition* d) override {
        Call("CreateKey", Path(p, path));
        return Opened(r_.CreateKey(p, path, a, k, d), p, path, k);
    }
    reg::Status QueryValue(reg::Key k, const std::string& n, std::uint32_t* t, std::uint8_t* d,
                           std::uint32_t* s) override {
        Call("QueryValue", paths_[k], n);
        return r_.QueryValue(k, n, t, d, s);
    }
    reg::Status SetValue(reg::Key k, const std::string& n, std::uint32_t t, const std::uint8_t* d,
                         std::uint32_t s) override {
        Call("SetValue", paths_[k], n);
        return r_.SetValue(k, n, t, d, s);
    }
    reg::Status DeleteValue(reg::Key k, const std::string& n) override {
        Call("DeleteValue", paths_[k], n);
        return r_.DeleteValue(k, n);
    }
    reg::Status QueryKeyInfo(reg::Key k, reg::KeyInfo* info) override {
        Call("QueryKeyInfo", paths_[k]);
        return r_.QueryKeyInfo(k, info);
    }
    reg::Status EnumValue(reg::Key k, std::uint32_t i, char* n, std::uint32_t* nl, std::uint32_t* t,
                          std::uint8_t* d, std::uint32_t* s) override {
        Call("EnumValue", paths_[k]);
        return r_.EnumValue(k, i, n, nl, t, d, s);
    }
    reg::Status DeleteKey(reg::Key p, const std::string& sub) override {
        Call("DeleteKey", Path(p, sub));
        return r_.DeleteKey(p, sub);
    }
    reg::Status CloseKey(reg::Key k) override {
        Call("CloseKey", paths_[k]);
        return r_.CloseKey(k);
    }

    std::atomic<int> calls{0};

private:
    void Call(const std::string& op, const std::string& path, const std::string& value = {}) {
        ++calls;
        hook_(op, path, value);
    }
    std::string Path(reg::Key parent, const std::string& path) {
        const auto base = paths_.find(parent);
        return base == paths_.end() || base->second.empty() ? path : base->second + "\\" + path;
    }
    reg::Status Opened(reg::Status st, reg::Key parent, const std::string& path, const reg::Key* k) {
        if (st == reg::kSuccess)
            paths_[*k] = Path(parent, path);
        return st;
    }

    reg::RegistryApi& r_;
    Hook hook_;
    std::map<reg::Key, std::string> paths_;
};
