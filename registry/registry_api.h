// Our small registry API: the operations the wizard needs, with the Win32 meaning of every
// argument and result, so that the store and the settings run on the real registry
// (registry_win.cpp) and on the in-memory backend (memory_registry.h) alike.
#pragma once

#include <cstdint>
#include <string>

namespace reg {

// An open key. The predefined roots have their Win32 values; other values are backend handles.
using Key = std::uintptr_t;
constexpr Key kNoKey = 0;
constexpr Key kCurrentUser = 0x80000001;   // HKEY_CURRENT_USER
constexpr Key kLocalMachine = 0x80000002;  // HKEY_LOCAL_MACHINE

using Status = long;  // a Win32 error code
constexpr Status kSuccess = 0;            // ERROR_SUCCESS
constexpr Status kFileNotFound = 2;       // ERROR_FILE_NOT_FOUND: no such key or value
constexpr Status kAccessDenied = 5;       // ERROR_ACCESS_DENIED: e.g. deleting a key with subkeys
constexpr Status kInvalidHandle = 6;      // ERROR_INVALID_HANDLE
constexpr Status kInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
constexpr Status kMoreData = 234;         // ERROR_MORE_DATA: the value does not fit the buffer
constexpr Status kBadPathname = 161;      // ERROR_BAD_PATHNAME: e.g. a path with a leading backslash
constexpr Status kNoAccess = 998;         // ERROR_NOACCESS: e.g. a null buffer with a non-zero size
constexpr Status kNoMoreItems = 259;      // ERROR_NO_MORE_ITEMS: an enumeration index past the end
constexpr Status kKeyDeleted = 1018;      // ERROR_KEY_DELETED: the handle's key was deleted

// Value types.
constexpr std::uint32_t kTypeNone = 0;    // REG_NONE
constexpr std::uint32_t kTypeString = 1;  // REG_SZ
constexpr std::uint32_t kTypeBinary = 3;  // REG_BINARY

// Access rights.
constexpr std::uint32_t kQueryValue = 0x0001;       // KEY_QUERY_VALUE
constexpr std::uint32_t kSetValue = 0x0002;         // KEY_SET_VALUE
constexpr std::uint32_t kEnumerateSubKeys = 0x0008;  // KEY_ENUMERATE_SUB_KEYS
constexpr std::uint32_t kWrite = 0x20006;           // KEY_WRITE
constexpr std::uint32_t kRead = 0x20019;            // KEY_READ
constexpr std::uint32_t kAllAccess = 0xF003F;       // KEY_ALL_ACCESS

enum class Disposition { CreatedNew = 1, OpenedExisting = 2 };  // REG_CREATED_NEW_KEY, REG_OPENED_EXISTING_KEY

// What RegQueryInfoKeyA tells of a key.
struct KeyInfo {
    std::uint32_t subKeys = 0;
    std::uint32_t values = 0;
    std::uint32_t maxValueNameLength = 0;  // in characters, without the terminator
    std::uint32_t maxValueSize = 0;        // in bytes
};

class RegistryApi {
public:
    virtual ~RegistryApi() = default;

    // RegOpenKeyExA: an existing key below parent (a root or an open key); path may hold backslashes.
    virtual Status OpenKey(Key parent, const std::string& path, std::uint32_t access, Key* result) = 0;

    // RegCreateKeyExA with no class, REG_OPTION_NON_VOLATILE and default security: every missing
    // key on the path is created. disposition may be null.
    virtual Status CreateKey(Key parent, const std::string& path, std::uint32_t access, Key* result,
                             Disposition* disposition) = 0;

    // RegQueryValueExA; the empty name is the key's default value. data may be null to ask for the
    // size only. On entry *size is the buffer size; on return the value's size. A value larger than a
    // non-null buffer gives kMoreData and the buffer's contents are undefined. type may be null.
    virtual Status QueryValue(Key key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                              std::uint32_t* size) = 0;

    // RegSetValueExA: creates or replaces the value.
    virtual Status SetValue(Key key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                            std::uint32_t size) = 0;

    // RegDeleteValueA.
    virtual Status DeleteValue(Key key, const std::string& name) = 0;

    // RegQueryInfoKeyA, for the numbers and sizes in KeyInfo. Needs query access.
    virtual Status QueryKeyInfo(Key key, KeyInfo* info) = 0;

    // RegEnumValueA: the value at index (0 up to KeyInfo::values - 1; the default value has the
    // empty name). On entry *nameLength is the name buffer's size in characters, terminator
    // included, and *size the data buffer's size; on success they become the name's length without
    // its terminator and the value's size. kMoreData when either buffer is too small, kNoMoreItems
    // past the last value. type may be null.
    virtual Status EnumValue(Key key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                             std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) = 0;

    // RegDeleteKeyA: a key below parent that has no subkeys of its own.
    virtual Status DeleteKey(Key parent, const std::string& subkey) = 0;

    // RegCloseKey. Closing a predefined root is a no-op.
    virtual Status CloseKey(Key key) = 0;
};

}  // namespace reg
