// A registry value as stored (type and bytes, of any size), read whole and written back unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "registry/registry_api.h"

struct RawValue {
    std::uint32_t type = reg::kTypeNone;
    std::vector<std::uint8_t> bytes;
    bool operator==(const RawValue& o) const { return type == o.type && bytes == o.bytes; }
    bool operator!=(const RawValue& o) const { return !(*this == o); }
};

// Reads the named value through a buffer of firstTry bytes and, when the value is larger, again at
// its reported size (a few times, should it keep growing). kFileNotFound when there is no such value;
// kMoreData when it never fitted. Only the bytes that the registry returned are kept.
reg::Status ReadRawValue(reg::RegistryApi& api, reg::Key key, const std::string& name, std::size_t firstTry,
                         RawValue& value);

reg::Status WriteRawValue(reg::RegistryApi& api, reg::Key key, const std::string& name,
                          const RawValue& value);
