// Names compared as Windows compares registry and header keys: ASCII letters without regard to case,
// every other byte as it is.
#pragma once

#include <string_view>

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
