// The texts that the wizard adds to the recorder's pages and messages. They go through Translate
// with their English text as the key; the recorder's own string table may not know them, so the exe
// carries a Japanese text for each, as string resource OwnTextId(key).
#pragma once

#include <string>
#include <vector>

constexpr unsigned kOwnTextIdBase = 2000;  // resources kOwnTextIdBase + 1, + 2, ...
constexpr unsigned kOwnTextCount = 82;

// The string resource of one of our texts, or 0 for any other key.
unsigned OwnTextId(const std::string& key);
// Every one of them, in the order of their resources.
std::vector<std::string> OwnTextKeys();
