#include "app/own_text_translator_win.h"

#include <optional>

#include "app/own_texts.h"
#include "base/wide_text_win.h"

namespace {

// String resources come in blocks of 16, each a length-prefixed UTF-16 text. FindResourceEx picks
// the Japanese one whatever the thread's UI language.
std::optional<std::wstring> JapaneseString(HMODULE module, unsigned id) {
    const WORD japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    HRSRC found = ::FindResourceExW(module, MAKEINTRESOURCEW(6) /* RT_STRING */, MAKEINTRESOURCEW(id / 16 + 1), japanese);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const auto* p = loaded ? static_cast<const WCHAR*>(::LockResource(loaded)) : nullptr;
    if (!p)
        return std::nullopt;
    const WCHAR* end = p + ::SizeofResource(module, found) / sizeof(WCHAR);
    for (unsigned i = 0; i < id % 16 && p < end; ++i)
        p += 1 + *p;
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return std::nullopt;
    return std::wstring(p + 1, *p);
}

}  // namespace

OwnTextTranslator::OwnTextTranslator(const Translator& table, HMODULE module, bool japanese)
    : table_(table), module_(module), japanese_(japanese) {}

std::string OwnTextTranslator::Translate(const std::string& key) const {
    std::string text = table_.Translate(key);
    if (text != key || !japanese_)
        return text;
    const unsigned id = OwnTextId(key);
    if (id == 0)
        return text;
    const std::optional<std::wstring> japanese = JapaneseString(module_, id);
    // A code page that cannot spell it would show "?" for each character.
    const std::optional<std::string> ansi = japanese ? ExactAnsiOf(*japanese) : std::nullopt;
    return ansi ? *ansi : text;
}

bool OwnTextTranslator::UserInterfaceIsJapanese() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE;
}
