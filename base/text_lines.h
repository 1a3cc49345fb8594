// Reads the recorder's text files line by line as its own reader does: a line ends at LF or CR LF;
// one read yields at most 1024 characters, so a longer line comes in pieces, each a line of its own
// (a line of exactly 1024 characters is followed by an empty one). The line buffer is a C string:
// a piece's text ends at its first NUL byte. Characters of the system code page stay whole: one that
// a piece's end would split starts the next piece (that piece then holds 1023 bytes), and a lead byte
// alone at the end of a line is left out.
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
