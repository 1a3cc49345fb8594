// What a job key held at one moment: nothing (no key), a key without a default value, or a key with
// one. A re-order's copy keeps these for the keys it is about to change, so that finishing it later
// can tell the keys it left alone from the keys that another program changed since.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "registry/raw_value.h"

struct JobKeyState {
    bool exists = false;
    std::optional<RawValue> value;  // the default value; only for an existing key
    bool operator==(const JobKeyState& o) const { return exists == o.exists && value == o.value; }
    bool operator!=(const JobKeyState& o) const { return !(*this == o); }
};

// Job1, Job2, ... in order; keys past the end were not looked at.
using JobKeyStates = std::vector<JobKeyState>;

// One byte per key (0 no key, 1 no default value, 2 a value, 3 a value that is also one of known),
// then for a value its type and size (4 bytes each, little-endian) and its bytes, or for a known one
// its index (4 bytes). Most keys hold a value that the re-order moves, so this keeps the copy small.
std::vector<std::uint8_t> EncodeKeyStates(const JobKeyStates& states,
                                          const std::vector<std::optional<RawValue>>& known);
// False for bytes that are not such a list.
bool DecodeKeyStates(const std::vector<std::uint8_t>& bytes,
                     const std::vector<std::optional<RawValue>>& known, JobKeyStates& states);
