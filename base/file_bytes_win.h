#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// As ReadFileBytes, but the file is opened without sharing: while it is read nobody else may open
// it, and a file that someone holds open cannot be read. Only disk files are read: a device or a
// pipe could block the reader for ever.
std::optional<std::string> ReadFileBytesUnshared(const std::string& path, std::size_t maxBytes);
// The same by a wide path, which may name a file that the ANSI code page cannot spell.
std::optional<std::string> ReadFileBytesUnshared(const std::wstring& path, std::size_t maxBytes);

// By a wide path, shared with other readers and with a writer that replaces the file by a rename
// (ReplaceFileBytes). openError, when given, gets the reason a file could not be opened
// (GetLastError), or 0.
std::optional<std::string> ReadFileBytesShared(const std::wstring& path, std::size_t maxBytes,
                                               unsigned long* openError = nullptr);
// ReadTextFileBytes by a wide path, shared as above.
std::optional<std::string> ReadTextFileBytesShared(const std::wstring& path, std::size_t maxBytes);

// Writes the file whole through "<path>.new" and a rename over it, so that a writer killed half way
// leaves the old file or the new one, never a mix. False, with the old file left, when it fails.
bool ReplaceFileBytes(const std::wstring& path, std::string_view bytes);
