// The "key: value" header that the guides' keyed entries and list exports begin with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The values of these keys (any ASCII case, any order) in the header, which ends at the first empty
// line after a key line; a line without a colon is skipped, and the first of two equal keys counts.
// One value per key, in the order of keys; nothing for a key that is not there.
std::vector<std::optional<std::string>> ReadKeyedHeader(std::string_view text,
                                                        const std::vector<std::string_view>& keys);
