#include "base/text_lines.h"

bool TextLineReader::Next(std::string& line) {
    if (pos_ >= bytes_.size()) return false;
    line.clear();
    bool sawNul = false;
    std::size_t taken = 0;  // characters of this piece, CR LF counted as one line end
    while (pos_ < bytes_.size() && taken < kLinePieceSize) {
        const char c = bytes_[pos_];
        if (c == '\n') {
            ++pos_;
            return true;
        }
        if (c == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') {
            pos_ += 2;
            return true;
        }
        ++pos_;
        ++taken;
        if (c == '\0') sawNul = true;
        if (!sawNul) line.push_back(c);
    }
    // A full piece ends here; a line end that follows it is read as the next (empty) line.
    return true;
}
