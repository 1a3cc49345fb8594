// The one operation that every shown word goes through: the localized text for a key, or the key.
#pragma once

#include <string>
#include <vector>

class Translator {
public:
    virtual ~Translator() = default;
    virtual std::string Translate(const std::string& key) const = 0;
};

// Replaces %1 to %9 by the arguments; a missing argument and any other % stay as written.
std::string FillInserts(const std::string& text, const std::vector<std::string>& args);
