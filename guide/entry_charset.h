// Which code page a guide file is in, chosen from its bytes alone (text_encoding.h's numbers).
#pragma once

#include <string_view>

// One charset for the whole file: a UTF-8 byte-order mark says UTF-8 (it outranks a declaration, as
// in a web page); else the first line "Content-type: ...; charset=X" says X, read as is when X is
// unknown; a list export whose first line declares none takes its first part's Content-type line's;
// else the undeclared rule.
unsigned EntryTextCodePage(std::string_view bytes);
