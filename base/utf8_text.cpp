/*
 * Decides whether bytes are UTF-8 by walking them one sequence at a time up to the first malformed
 * one, and strips a leading byte-order mark.
 */
#include "base/utf8_text.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of the well-formed sequence at i (RFC 3629: no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0.
std::size_t SequenceAt(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = at(i);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        // E0 80 to E0 9F would spell a character that fits in two bytes, and ED A0 upward a
        // surrogate; the limits for F0 and F4 below work likewise.
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text gives 0 and nothing
    // past the end is read.
    if (i + n > s.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (!IsContinuation(at(i + k)))
            return 0;
    }
    return n;
}

}  // namespace

bool IsUtf8Text(std::string_view bytes) {
    if (bytes.substr(0, kBom.size()) == kBom)
        return true;
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceAt(bytes, i);
        if (n == 0)
            return false;
        multiByte = multiByte || n > 1;
        i += n;
    }
    // Pure ASCII and empty input end with false here.
    return multiByte;
}

std::string_view WithoutUtf8Bom(std::string_view bytes) {
    return bytes.substr(0, kBom.size()) == kBom ? bytes.substr(kBom.size()) : bytes;
}
