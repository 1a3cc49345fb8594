// Whole-file reads for the recorder's small text files, which the parsers take as bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The first maxBytes bytes of the file at path (all of it when shorter), or nothing when it cannot
// be opened or its first read fails: a missing file, a directory, no permission. A read error
// later on ends the file there.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes);

// As ReadFileBytes, for a text file that is read line by line: when the file is longer than
// maxBytes, the bytes end after the last complete line within the limit, so that a cut line is
// never taken for a whole one.
std::optional<std::string> ReadTextFileBytes(const std::string& path, std::size_t maxBytes);

// What ReadTextFileBytes keeps of a file read with one byte more than maxBytes.
std::optional<std::string> CompleteLinesWithin(std::optional<std::string> bytes, std::size_t maxBytes);

// The limit to read a file with when it must be told apart from one of exactly maxBytes.
inline std::size_t OneByteMore(std::size_t maxBytes) {
    return maxBytes < static_cast<std::size_t>(-1) ? maxBytes + 1 : maxBytes;
}
