// Reads the recorder's text files line by line as its own reader does: a line ends at LF or CR LF;
// one read yields at most 1024 characters, so a longer line comes in pieces, each a line of its own
// (a line of exactly 1024 characters is followed by an empty one). The line buffer is a C string:
// a piece's text ends at its first NUL byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kLinePieceSize = 1024;

class TextLineReader {
public:
    explicit TextLineReader(std::string_view bytes) : bytes_(bytes) {}

    // The next line without its line end; false at the end of the text.
    bool Next(std::string& line);

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};
