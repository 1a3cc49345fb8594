/*
 * Holds one open registry key below a base path, and reads and writes string values through the
 * API. Open and Create build the full path, ask the backend for a handle and pass it to Adopt,
 * which closes the one held before; the destructor closes the last. The two string functions work
 * on whatever handle they are given and keep no state.
 */
#include "registry/registry_key.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "base/ansi_text.h"

namespace {

constexpr std::uint32_t kOpenAccess = reg::kQueryValue | reg::kEnumerateSubKeys;
// This mask lacks kQueryValue, so the in-memory backend answers a read through a created key with
// kAccessDenied.
constexpr std::uint32_t kCreateAccess = reg::kWrite | reg::kEnumerateSubKeys;
constexpr std::size_t kStringReadSize = 512;

}  // namespace

CRegistryKey::CRegistryKey(reg::RegistryApi& api, reg::Key root, const char* basePath)
    : api_(api), RootKey(root) {
    std::snprintf(BasePath, sizeof BasePath, "%s", basePath ? basePath : "");
}

CRegistryKey::~CRegistryKey() {
    Close();
}

// A path that does not fit the buffer fails rather than naming a cut-off key.
bool CRegistryKey::ComposePath(const char* subkey, char (&path)[512]) const {
    const int n = subkey ? std::snprintf(path, sizeof path, "%s\\%s", BasePath, subkey)
                         : std::snprintf(path, sizeof path, "%s", BasePath);
    // snprintf returns the length it wanted: 511 characters still fit with the terminator, 512 do
    // not.
    return n >= 0 && static_cast<std::size_t>(n) < sizeof path;
}

void CRegistryKey::Adopt(reg::Key key) {
    Close();
    OpenKey = key;
}

reg::Key CRegistryKey::Open(const char* subkey) {
    char path[512];
    if (!ComposePath(subkey, path))
        return reg::kNoKey;
    reg::Key key = reg::kNoKey;
    if (api_.OpenKey(RootKey, path, kOpenAccess, &key) != reg::kSuccess)
        return reg::kNoKey;
    // Reached on success only, so a failed open leaves the earlier key open and in use.
    Adopt(key);
    return key;
}

reg::Key CRegistryKey::Create(const char* subkey, int* existed) {
    if (existed)
        *existed = 0;
    char path[512];
    if (!ComposePath(subkey, path))
        return reg::kNoKey;
    reg::Key key = reg::kNoKey;
    reg::Disposition disposition = reg::Disposition::CreatedNew;
    if (api_.CreateKey(RootKey, path, kCreateAccess, &key, &disposition) != reg::kSuccess)
        return reg::kNoKey;
    if (existed)
        *existed = disposition == reg::Disposition::OpenedExisting ? 1 : 0;
    Adopt(key);
    return key;
}

void CRegistryKey::SetRootKey(reg::Key root) {
    RootKey = root;
}

void CRegistryKey::Close() {
    if (OpenKey != reg::kNoKey) {
        api_.CloseKey(OpenKey);
        OpenKey = reg::kNoKey;
    }
}

bool ReadStringValue(reg::RegistryApi& api, reg::Key key, const char* name, std::string& text) {
    std::uint8_t buffer[kStringReadSize];
    std::uint32_t size = sizeof buffer;
    // A value of more than 512 bytes gives kMoreData and counts as a failure, with text cleared;
    // the type is not asked for.
    if (api.QueryValue(key, name ? name : "", nullptr, buffer, &size) != reg::kSuccess) {
        text.clear();
        return false;
    }
    if (size > sizeof buffer)
        size = sizeof buffer;
    const void* nul = std::memchr(buffer, 0, size);
    const std::size_t length = nul ? static_cast<const std::uint8_t*>(nul) - buffer : size;
    // A lead byte alone at the end would take whatever is joined to the text as its second byte.
    text.assign(SystemCodePage().Cut(std::string_view(reinterpret_cast<const char*>(buffer), length), length));
    return true;
}

bool WriteStringValue(reg::RegistryApi& api, reg::Key key, const char* name, const std::string& text) {
    // Leaves room for the terminator in the 32-bit size: abc is written as 4 bytes.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        return false;
    return api.SetValue(key, name ? name : "", reg::kTypeString,
                        reinterpret_cast<const std::uint8_t*>(text.c_str()),
                        static_cast<std::uint32_t>(text.size() + 1)) == reg::kSuccess;
}
