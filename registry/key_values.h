// Every value of a key, each with its name, type and bytes: read whole and written back, so that what
// a key holds can be moved to another key as one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "registry/raw_value.h"
#include "registry/registry_api.h"

struct NamedValue {
    std::string name;  // empty for the default value
    RawValue value;
    // Value names are compared as the registry does, without case.
    bool operator==(const NamedValue& o) const;
    bool operator!=(const NamedValue& o) const { return !(*this == o); }
};

// Sorted by name without case (the default value first), so that the same values read twice compare
// equal whatever order the registry enumerated them in.
using KeyValues = std::vector<NamedValue>;

bool SameValueName(const std::string& a, const std::string& b);

// The value of that name, or null.
const NamedValue* FindValue(const KeyValues& values, const std::string& name);

// Puts values into their order; a caller that builds KeyValues itself calls this.
void SortValues(KeyValues& values);

// Every value of a key opened with query access, and the number of its subkeys. The numbers are
// taken first: a value that goes during the read makes it fail (kNoMoreItems), as does one that keeps
// growing (kMoreData) or a key that cannot be queried.
reg::Status ReadKeyValues(reg::RegistryApi& api, reg::Key key, KeyValues& values, std::uint32_t& subKeys);

// Brings a key that holds from to hold to: sets the values that differ, deletes the ones that to
// lacks (one that is already gone counts as deleted). Stops at the first refusal.
reg::Status WriteKeyValues(reg::RegistryApi& api, reg::Key key, const KeyValues& from, const KeyValues& to);
