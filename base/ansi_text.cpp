/*
 * Walks ANSI text by whole characters, with a table that marks the lead bytes. The scans start at
 * the first byte, because a byte in the middle does not show whether it is the second half of a
 * pair.
 */
#include "base/ansi_text.h"

namespace {

AnsiCodePage& TheSystemCodePage() {
    static AnsiCodePage codePage;
    return codePage;
}

}  // namespace

AnsiCodePage::AnsiCodePage(std::initializer_list<std::pair<unsigned char, unsigned char>> leadRanges) {
    for (const auto& [first, last] : leadRanges)
        AddLeadRange(first, last);
}

void AnsiCodePage::AddLeadRange(unsigned char first, unsigned char last) {
    // The counter is wider than a byte: an unsigned char would wrap from 255 to 0 and never pass a
    // last of 255.
    for (unsigned b = first; b <= last; ++b)
        lead_[b] = true;
}

std::size_t AnsiCodePage::CharSize(std::string_view text, std::size_t i) const {
    return IsLeadByte(text[i]) && i + 1 < text.size() && text[i + 1] != '\0' ? 2 : 1;
}

bool AnsiCodePage::EndsWith(std::string_view text, char c) const {
    // Starting at the size makes the final test fail for an empty text before text[last] is read.
    std::size_t last = text.size();
    for (std::size_t i = 0; i < text.size(); i += CharSize(text, i))
        last = i;
    return last + 1 == text.size() && text[last] == c;
}

std::string_view AnsiCodePage::Cut(std::string_view text, std::size_t n) const {
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t size = CharSize(text, i);
        // With n = 2, "a" followed by a two-byte character gives "a", as the pair would end at
        // byte 3. A lead byte without its partner also ends the result there.
        if (i + size > n || (size == 1 && IsLeadByte(text[i])))
            break;
        i += size;
        end = i;
    }
    return text.substr(0, end);
}

std::string AnsiCodePage::Replace(std::string_view text, std::string_view chars, bool controls, char to) const {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); i += CharSize(out, i)) {
        const char c = out[i];
        if (CharSize(out, i) == 1 && ((controls && static_cast<unsigned char>(c) < 32) ||
                                      chars.find(c) != std::string_view::npos))
            out[i] = to;
    }
    return out;
}

const AnsiCodePage& SystemCodePage() {
    return TheSystemCodePage();
}

void SetSystemCodePage(const AnsiCodePage& codePage) {
    TheSystemCodePage() = codePage;
}
