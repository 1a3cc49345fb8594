/*
 * Reads a file in chunks up to a limit; for text, one byte beyond the limit is requested to learn
 * whether the file goes on.
 */
#include "base/file_bytes.h"

#include <algorithm>
#include <cstdio>
#include <memory>

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < maxBytes) {
        // Never asks for more than the limit leaves: with maxBytes 5000 the reads are 4096 and
        // 904.
        const std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        const std::size_t got = std::fread(buffer, 1, want, f.get());
        bytes.append(buffer, got);
        if (got < want)
            break;
    }
    // A directory opens on some systems and fails on its first read.
    if (bytes.empty() && std::ferror(f.get()))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadTextFileBytes(const std::string& path, std::size_t maxBytes) {
    return CompleteLinesWithin(ReadFileBytes(path, OneByteMore(maxBytes)), maxBytes);
}

std::optional<std::string> CompleteLinesWithin(std::optional<std::string> bytes, std::size_t maxBytes) {
    if (bytes && bytes->size() > maxBytes) {
        bytes->resize(maxBytes);
        // With maxBytes 5, "ab\ncde" is cut to "ab\ncd" and then to "ab\n". A first line longer
        // than the limit leaves an empty text, not nothing.
        const std::size_t lastEnd = bytes->rfind('\n');
        bytes->resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    return bytes;
}
