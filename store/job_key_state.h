// What a job key held at one moment: nothing (no key), or a key with its values (none, a default
// value, named values). A re-order's copy keeps these for the keys it is about to change, so that
// finishing it later can tell the keys it left alone from the keys that another program changed since.
#pragma once

#include <cstdint>
#include <vector>

#include "registry/key_values.h"

struct JobKeyState {
    bool exists = false;
    KeyValues values;  // only for an existing key
    bool operator==(const JobKeyState& o) const { return exists == o.exists && values == o.values; }
    bool operator!=(const JobKeyState& o) const { return !(*this == o); }
};

// Job1, Job2, ... in order; keys past the end were not looked at.
using JobKeyStates = std::vector<JobKeyState>;

// The contents of a re-order's copy: a format word, the values that Job1, Job2, ... are to hold (slots,
// at most 30), then what the keys held before. Each key state takes one byte (0 no key, 1 a key with the
// values that follow, 2 a key with the values of the slot whose index follows): most keys hold a job that the
// re-order moves, so this keeps the copy small. Values are written as their count, then each value's name
// length, name, type, size and bytes, the numbers 4 bytes little-endian.
std::vector<std::uint8_t> EncodeCopyContents(const std::vector<KeyValues>& slots, const JobKeyStates& before);
// False for bytes that are not such contents; slots and before are then left alone.
bool DecodeCopyContents(const std::vector<std::uint8_t>& bytes, std::vector<KeyValues>& slots,
                        JobKeyStates& before);
