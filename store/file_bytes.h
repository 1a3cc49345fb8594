// Whole-file reads for the recorder's small text files, which the parsers take as bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The first maxBytes bytes of the file at path (all of it when shorter), or nothing when it cannot
// be opened or its first read fails: a missing file, a directory, no permission. A read error
// later on ends the file there.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes);
