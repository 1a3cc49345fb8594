// Text in the system's ANSI code page, where a character is one byte or, in a double-byte code page
// (932 and its kin), a lead byte and the byte after it. That second byte may be the byte of "\", "|"
// or an ASCII letter, so a scan for such a byte must step whole characters.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class AnsiCodePage {
public:
    // A single-byte code page such as 1252.
    AnsiCodePage() = default;
    // A double-byte one, from its lead-byte ranges (first and last byte of each), as the system
    // reports them.
    explicit AnsiCodePage(std::initializer_list<std::pair<unsigned char, unsigned char>> leadRanges);
    void AddLeadRange(unsigned char first, unsigned char last);

    bool IsLeadByte(char c) const { return lead_[static_cast<unsigned char>(c)]; }

    // Bytes of the character at i: two for a lead byte with a byte after it, else one. A lead byte
    // alone at the end (or before a NUL) is a character of one byte, broken.
    std::size_t CharSize(std::string_view text, std::size_t i) const;
    // Whether the last character of text is the single-byte c (not the second byte of a pair).
    bool EndsWith(std::string_view text, char c) const;
    // The longest start of text of at most n bytes that splits no character and does not end in a
    // lead byte alone.
    std::string_view Cut(std::string_view text, std::size_t n) const;
    // Every single-byte character that is one of chars, or below 32 when controls is set, becomes to.
    std::string Replace(std::string_view text, std::string_view chars, bool controls, char to) const;

private:
    // A plain array: the scans read it for every byte, and std::array's operator[] may stay a call
    // in sanitised builds.
    bool lead_[256] = {};
};

// The code page of the system's ANSI texts: set once at start-up, single-byte until then.
const AnsiCodePage& SystemCodePage();
void SetSystemCodePage(const AnsiCodePage& codePage);
