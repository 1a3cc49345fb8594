// The one operation that every shown word goes through: the localized text for a key, or the key.
#pragma once

#include <string>

class Translator {
public:
    virtual ~Translator() = default;
    virtual std::string Translate(const std::string& key) const = 0;
};
