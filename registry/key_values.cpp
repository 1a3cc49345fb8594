#include "registry/key_values.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kReadAttempts = 3;

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool FoldedLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Fold(x) < Fold(y); });
}

// The value at index, through buffers that grow when the registry says they are too small (the
// sizes that RegQueryInfoKeyA gives for 8-bit names and strings are not always enough).
reg::Status ReadValueAt(reg::RegistryApi& api, reg::Key key, std::uint32_t index, std::vector<char>& name,
                        std::vector<std::uint8_t>& data, NamedValue& out) {
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        auto nameLength = static_cast<std::uint32_t>(name.size());
        auto size = static_cast<std::uint32_t>(data.size());
        std::uint32_t type = reg::kTypeNone;
        // A zero-byte buffer still needs a pointer, or the call would only ask for the size.
        std::uint8_t none = 0;
        const reg::Status st = api.EnumValue(key, index, name.data(), &nameLength, &type,
                                             data.empty() ? &none : data.data(), &size);
        if (st == reg::kSuccess && nameLength < name.size() && size <= data.size()) {
            out.name.assign(name.data(), nameLength);
            out.value = RawValue{type, std::vector<std::uint8_t>(data.begin(), data.begin() + size)};
            return reg::kSuccess;
        }
        if (st != reg::kSuccess && st != reg::kMoreData)
            return st;
        name.resize(name.size() * 2);
        data.resize(std::max<std::size_t>(size, data.size() * 2 + 1));
    }
    return reg::kMoreData;
}

}  // namespace

bool SameValueName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

bool NamedValue::operator==(const NamedValue& o) const {
    return SameValueName(name, o.name) && value == o.value;
}

const NamedValue* FindValue(const KeyValues& values, const std::string& name) {
    for (const NamedValue& v : values) {
        if (SameValueName(v.name, name))
            return &v;
    }
    return nullptr;
}

void SortValues(KeyValues& values) {
    std::sort(values.begin(), values.end(),
              [](const NamedValue& a, const NamedValue& b) { return FoldedLess(a.name, b.name); });
}

reg::Status ReadKeyValues(reg::RegistryApi& api, reg::Key key, KeyValues& values, std::uint32_t& subKeys) {
    reg::KeyInfo info;
    reg::Status st = api.QueryKeyInfo(key, &info);
    if (st != reg::kSuccess)
        return st;
    std::vector<char> name(static_cast<std::size_t>(info.maxValueNameLength) + 1);
    std::vector<std::uint8_t> data(info.maxValueSize);
    KeyValues read(info.values);
    for (std::uint32_t i = 0; i < info.values; ++i) {
        if ((st = ReadValueAt(api, key, i, name, data, read[i])) != reg::kSuccess)
            return st;
    }
    SortValues(read);
    values = std::move(read);
    subKeys = info.subKeys;
    return reg::kSuccess;
}

reg::Status WriteKeyValues(reg::RegistryApi& api, reg::Key key, const KeyValues& from, const KeyValues& to) {
    // Deletes first: should the registry fold the case of a name that we do not (beyond ASCII), a
    // value set under the new spelling is not deleted under the old one afterwards.
    for (const NamedValue& old : from) {
        if (FindValue(to, old.name))
            continue;
        const reg::Status st = api.DeleteValue(key, old.name);
        if (st != reg::kSuccess && st != reg::kFileNotFound)
            return st;
    }
    for (const NamedValue& v : to) {
        const NamedValue* old = FindValue(from, v.name);
        if (old && old->value == v.value)
            continue;
        const reg::Status st = WriteRawValue(api, key, v.name, v.value);
        if (st != reg::kSuccess)
            return st;
    }
    return reg::kSuccess;
}
