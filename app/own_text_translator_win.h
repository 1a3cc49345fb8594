// Translate for the wizard: the recorder's string table first; for one of our own keys that the table
// does not know, the Japanese text built into the exe when the user's UI language is Japanese and
// the code page can spell it. Otherwise the English key stays.
#pragma once

#include <windows.h>

#include <string>

#include "base/translator.h"

class OwnTextTranslator : public Translator {
public:
    // module: where the string resources are; japanese: whether the user's UI language is Japanese.
    OwnTextTranslator(const Translator& table, HMODULE module, bool japanese);
    std::string Translate(const std::string& key) const override;

    static bool UserInterfaceIsJapanese();

private:
    const Translator& table_;
    HMODULE module_;
    bool japanese_;
};
