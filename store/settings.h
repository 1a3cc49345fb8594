// CIPGSettings: the recorder's settings below its product key.
#pragma once

#include <memory>
#include <string>

#include "registry/registry_api.h"
#include "registry/registry_key.h"
#include "store/product_key.h"

class CIPGSettings {
public:
    explicit CIPGSettings(reg::RegistryApi& api);

    std::string GetInstallDir();  // with a trailing backslash, or empty
    std::string GetWorkDir();     // as stored, or empty
    bool GetCurrentProfile(std::string& profileClass, std::string& profileName);
    bool SetCurrentProfile(const std::string& profileClass, const std::string& profileName);

private:
    reg::RegistryApi& api_;
    std::unique_ptr<CRegistryKey> key_;
};
