// The one door from a text file's bytes to the system's ANSI code page, which the rest of the wizard
// reads: the recorder's files and the wizard's texts are in it, while guide sites also send UTF-8 and
// other charsets.
#pragma once

#include <optional>
#include <string>

// The bytes converted from codePage (text_encoding.h) to the ANSI code page: a character the code
// page cannot spell becomes its default character ("?"), with no look-alike put in its place. The
// bytes stay as they are for kAsIs, for the ANSI code page itself and for a code page this system
// lacks; a UTF-8 byte-order mark is dropped.
std::string AnsiTextFrom(std::string bytes, unsigned codePage);

// A file that declares no charset: AnsiTextFrom with UndeclaredTextCodePage.
std::string AnsiTextOf(std::string bytes);

// As AnsiTextOf, but nothing when a character of the file has no place in the ANSI code page: for a
// file that is to be written back whole in the code page, with nothing lost.
std::optional<std::string> ExactAnsiTextOf(std::string bytes);
