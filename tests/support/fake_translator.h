// A Translator from a fixed table; keys without an entry come back unchanged, as with a string
// table that has no text for them.
#pragma once

#include <map>
#include <string>

#include "base/translator.h"

class FakeTranslator : public Translator {
public:
    FakeTranslator() = default;
    explicit FakeTranslator(std::map<std::string, std::string> texts) : texts(std::move(texts)) {}

    std::string Translate(const std::string& key) const override {
        const auto it = texts.find(key);
        return it == texts.end() ? key : it->second;
    }

    std::map<std::string, std::string> texts;
};
