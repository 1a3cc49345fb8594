// The stand-in's language file: one "key<TAB>text" per line (README.md in this folder).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

using LanguageTexts = std::map<std::string, std::string, std::less<>>;

LanguageTexts ParseLanguageFile(std::string_view bytes);
