#pragma once

#include <cstddef>
#include <optional>
#include <string>

// As ReadFileBytes, but the file is opened without sharing: while it is read nobody else may open
// it, and a file that someone holds open cannot be read. Only disk files are read: a device or a
// pipe could block the reader for ever.
std::optional<std::string> ReadFileBytesUnshared(const std::string& path, std::size_t maxBytes);
// The same by a wide path, which may name a file that the ANSI code page cannot spell.
std::optional<std::string> ReadFileBytesUnshared(const std::wstring& path, std::size_t maxBytes);
