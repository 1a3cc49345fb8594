#include "base/text_lines.h"

#include "base/ansi_text.h"

namespace {

// A line is made of whole characters: a lead byte alone at its end (bad input) is left out.
bool Whole(std::string& line) {
    line.resize(SystemCodePage().Cut(line, line.size()).size());
    return true;
}

}  // namespace

bool TextLineReader::Next(std::string& line) {
    if (pos_ >= bytes_.size()) return false;
    const AnsiCodePage& cp = SystemCodePage();
    line.clear();
    bool sawNul = false;
    bool second = false;    // the byte at pos_ is the second byte of a character
    std::size_t taken = 0;  // characters of this piece, CR LF counted as one line end
    while (pos_ < bytes_.size() && taken < kLinePieceSize) {
        const char c = bytes_[pos_];
        if (c == '\n') {
            ++pos_;
            return Whole(line);
        }
        if (c == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') {
            pos_ += 2;
            return Whole(line);
        }
        const bool pair = !second && cp.CharSize(bytes_, pos_) == 2 && bytes_[pos_ + 1] != '\n' &&
                          bytes_[pos_ + 1] != '\r';
        // A character that the piece's end would split starts the next piece whole.
        if (pair && taken == kLinePieceSize - 1) break;
        second = pair;
        ++pos_;
        ++taken;
        if (c == '\0') sawNul = true;
        if (!sawNul) line.push_back(c);
    }
    // A full piece ends here; a line end that follows it is read as the next (empty) line.
    return Whole(line);
}
