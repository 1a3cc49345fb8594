// CRegistryKey: a key wrapper bound to one root and one base path, holding at most one open key.
#pragma once

#include <string>

#include "registry/registry_api.h"

class CRegistryKey {
public:
    CRegistryKey(reg::RegistryApi& api, reg::Key root, const char* basePath);
    virtual ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // subkey may be null. The returned handle belongs to the wrapper; kNoKey on failure, which
    // leaves the previously open key current.
    reg::Key Open(const char* subkey);
    reg::Key Create(const char* subkey, int* existed);
    void SetRootKey(reg::Key root);
    void Close();

    reg::Key OpenKeyHandle() const { return OpenKey; }

private:
    bool ComposePath(const char* subkey, char (&path)[512]) const;
    void Adopt(reg::Key key);  // closes the current key and keeps this one

    reg::RegistryApi& api_;
    reg::Key OpenKey = reg::kNoKey;
    reg::Key RootKey;
    char BasePath[512];
};

// Reads a string value through a 512-byte buffer, whatever its stored type, up to its first NUL and
// without a lead byte alone at its end.
bool ReadStringValue(reg::RegistryApi& api, reg::Key key, const char* name, std::string& text);
// Stores text as REG_SZ with its terminator.
bool WriteStringValue(reg::RegistryApi& api, reg::Key key, const char* name, const std::string& text);
