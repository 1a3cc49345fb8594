/*
 * Carries out the RegistryApi operations with the matching 8-bit advapi32 functions and returns
 * their status codes unchanged. A key passes through ToHkey on its way in and through FromHkey on
 * its way out, so callers see the two mapped roots under one value. The class keeps no state
 * between calls: a key that was opened or created stays open until the caller hands it to
 * CloseKey.
 */
#include "registry/registry_win.h"

#include <windows.h>

namespace reg {

namespace {

// The predefined roots are sign-extended 32-bit values in a 64-bit HKEY; our Key holds them as
// their 32-bit Win32 values.
HKEY ToHkey(Key key) {
    // On 64-bit Windows HKEY_CURRENT_USER is 0xFFFFFFFF80000001, while our Key holds 0x80000001; a
    // plain cast would not give the same handle.
    if (key == kCurrentUser)
        return HKEY_CURRENT_USER;
    if (key == kLocalMachine)
        return HKEY_LOCAL_MACHINE;
    return reinterpret_cast<HKEY>(key);
}
// The inverse of ToHkey: a root that comes back from the system compares equal to our constant
// again.
Key FromHkey(HKEY key) {
    if (key == HKEY_CURRENT_USER)
        return kCurrentUser;
    if (key == HKEY_LOCAL_MACHINE)
        return kLocalMachine;
    return reinterpret_cast<Key>(key);
}

class Win32RegistryApi : public RegistryApi {
public:
    Status OpenKey(Key parent, const std::string& path, std::uint32_t access, Key* result) override {
        HKEY opened = nullptr;
        const Status st = RegOpenKeyExA(ToHkey(parent), path.c_str(), 0, access, result ? &opened : nullptr);
        // A failed open still writes the result, so the caller finds kNoKey there and not an older
        // handle.
        if (result)
            *result = st == ERROR_SUCCESS ? FromHkey(opened) : kNoKey;
        return st;
    }

    Status CreateKey(Key parent, const std::string& path, std::uint32_t access, Key* result,
                     Disposition* disposition) override {
        HKEY created = nullptr;
        DWORD how = 0;
        const Status st = RegCreateKeyExA(ToHkey(parent), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          access, nullptr, result ? &created : nullptr, &how);
        if (result)
            *result = st == ERROR_SUCCESS ? FromHkey(created) : kNoKey;
        // Written only on success: after a failure the caller's disposition keeps its former
        // value, so the status must be looked at first.
        if (st == ERROR_SUCCESS && disposition) {
            *disposition = how == REG_CREATED_NEW_KEY ? Disposition::CreatedNew : Disposition::OpenedExisting;
        }
        return st;
    }

    Status QueryValue(Key key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                      std::uint32_t* size) override {
        DWORD t = 0;
        // The size goes in as the buffer's capacity and comes back as the value's byte count.
        DWORD n = size ? *size : 0;
        const Status st = RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, type ? &t : nullptr, data,
                                           size ? &n : nullptr);
        // With ERROR_MORE_DATA the buffer was too small, but the type is known and the size tells
        // how much is needed.
        if (type && (st == ERROR_SUCCESS || st == ERROR_MORE_DATA))
            *type = t;
        if (size)
            *size = n;
        return st;
    }

    Status SetValue(Key key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                    std::uint32_t size) override {
        return RegSetValueExA(ToHkey(key), name.c_str(), 0, type, data, size);
    }

    Status DeleteValue(Key key, const std::string& name) override {
        return RegDeleteValueA(ToHkey(key), name.c_str());
    }

    Status QueryKeyInfo(Key key, KeyInfo* info) override {
        if (!info)
            return ERROR_INVALID_PARAMETER;
        // The longest name is counted without its terminating NUL, so a buffer for EnumValue needs
        // one more.
        DWORD subKeys = 0, values = 0, maxName = 0, maxSize = 0;
        const Status st = RegQueryInfoKeyA(ToHkey(key), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                           &values, &maxName, &maxSize, nullptr, nullptr);
        if (st == ERROR_SUCCESS)
            *info = KeyInfo{subKeys, values, maxName, maxSize};
        return st;
    }

    Status EnumValue(Key key, std::uint32_t index, char* name, std::uint32_t* nameLength, std::uint32_t* type,
                     std::uint8_t* data, std::uint32_t* size) override {
        // The name length goes in as capacity with the NUL and comes back without it, so a loop
        // must set it again before each call.
        DWORD length = nameLength ? *nameLength : 0;
        DWORD t = 0;
        DWORD n = size ? *size : 0;
        const Status st = RegEnumValueA(ToHkey(key), index, name, nameLength ? &length : nullptr, nullptr,
                                        type ? &t : nullptr, data, size ? &n : nullptr);
        if (st == ERROR_SUCCESS) {
            *nameLength = length;
            if (type)
                *type = t;
        }
        if (size && (st == ERROR_SUCCESS || st == ERROR_MORE_DATA))
            *size = n;
        return st;
    }

    Status DeleteKey(Key parent, const std::string& subkey) override {
        // RegDeleteKeyA refuses a key that still has subkeys; these must be deleted first.
        return RegDeleteKeyA(ToHkey(parent), subkey.c_str());
    }

    Status CloseKey(Key key) override { return RegCloseKey(ToHkey(key)); }
};

}  // namespace

RegistryApi& Win32Registry() {
    // Constructed on the first call and shared by later ones.
    static Win32RegistryApi api;
    return api;
}

}  // namespace reg
