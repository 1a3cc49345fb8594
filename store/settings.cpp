#include "store/settings.h"

#include "base/ansi_text.h"

namespace {

const char kWorkDirKey[] = "WorkDir";
const char kCurrentProfileKey[] = "CurrentProfile";
const char kClassValue[] = "Class";
const char kNameValue[] = "Name";

// The machine-wide root is in force only for the open; values are then read through the handle.
reg::Key OpenMachineWide(CRegistryKey& key, const char* subkey) {
    key.SetRootKey(reg::kLocalMachine);
    const reg::Key opened = key.Open(subkey);
    key.SetRootKey(reg::kCurrentUser);
    return opened;
}

}  // namespace

CIPGSettings::CIPGSettings(reg::RegistryApi& api)
    : api_(api), key_(std::make_unique<CRegistryKey>(api, reg::kCurrentUser, kProductKeyPath)) {}

std::string CIPGSettings::GetInstallDir() {
    std::string dir;
    const reg::Key key = OpenMachineWide(*key_, nullptr);
    if (key == reg::kNoKey || !ReadStringValue(api_, key, "", dir))
        return std::string();
    // A last byte 0x5C may be the second byte of a character.
    if (!SystemCodePage().EndsWith(dir, '\\'))
        dir += '\\';
    return dir;
}

std::string CIPGSettings::GetWorkDir() {
    std::string dir;
    reg::Key key = key_->Open(kWorkDirKey);
    if (key != reg::kNoKey && ReadStringValue(api_, key, "", dir))
        return dir;
    key = OpenMachineWide(*key_, kWorkDirKey);
    if (key != reg::kNoKey && ReadStringValue(api_, key, "", dir))
        return dir;
    return std::string();
}

bool CIPGSettings::GetCurrentProfile(std::string& profileClass, std::string& profileName) {
    reg::Key key = key_->Open(kCurrentProfileKey);
    if (key != reg::kNoKey && ReadStringValue(api_, key, kClassValue, profileClass) &&
        ReadStringValue(api_, key, kNameValue, profileName)) {
        return true;
    }
    // Only a complete pair from one root counts.
    key = OpenMachineWide(*key_, kCurrentProfileKey);
    if (key == reg::kNoKey)
        return false;
    return ReadStringValue(api_, key, kClassValue, profileClass) &&
           ReadStringValue(api_, key, kNameValue, profileName);
}

bool CIPGSettings::SetCurrentProfile(const std::string& profileClass, const std::string& profileName) {
    const reg::Key key = key_->Create(kCurrentProfileKey, nullptr);
    if (key == reg::kNoKey)
        return false;
    // Name is written even when Class could not be.
    const bool classWritten = WriteStringValue(api_, key, kClassValue, profileClass);
    const bool nameWritten = WriteStringValue(api_, key, kNameValue, profileName);
    return classWritten && nameWritten;
}
