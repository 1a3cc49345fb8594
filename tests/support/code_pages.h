// The ANSI code pages the tests use, by their lead-byte ranges as Windows reports them (GetCPInfo),
// and the system code page set for the length of a scope.
#pragma once

#include "base/ansi_text.h"

namespace code_pages {

inline AnsiCodePage Cp1252() { return AnsiCodePage(); }
inline AnsiCodePage Cp932() { return AnsiCodePage{{0x81, 0x9F}, {0xE0, 0xFC}}; }  // Japanese
inline AnsiCodePage Cp936() { return AnsiCodePage{{0x81, 0xFE}}; }                // simplified Chinese
inline AnsiCodePage Cp949() { return AnsiCodePage{{0x81, 0xFE}}; }                // Korean
inline AnsiCodePage Cp950() { return AnsiCodePage{{0x81, 0xFE}}; }                // traditional Chinese

class ScopedSystemCodePage {
public:
    explicit ScopedSystemCodePage(const AnsiCodePage& cp) : before_(SystemCodePage()) { SetSystemCodePage(cp); }
    ~ScopedSystemCodePage() { SetSystemCodePage(before_); }
    ScopedSystemCodePage(const ScopedSystemCodePage&) = delete;
    ScopedSystemCodePage& operator=(const ScopedSystemCodePage&) = delete;

private:
    AnsiCodePage before_;
};

}  // namespace code_pages
