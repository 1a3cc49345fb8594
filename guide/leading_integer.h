#pragma once

#include <string_view>

// The recorder's numeric fields are read like atoi: skip leading white space (blank, tab, LF, VT,
// FF, CR), accept one optional sign, then read decimal digits up to the first other byte; no digits
// give 0. Unlike atoi, a digit run beyond the range of int saturates at INT_MAX or INT_MIN instead of
// overflowing.
int LeadingInteger(std::string_view text);
