/*
 * Reads a registry value through a buffer that grows until the value fits, and writes one back
 * byte for byte.
 */
#include "registry/raw_value.h"

namespace {

constexpr int kReadAttempts = 3;

}  // namespace

reg::Status ReadRawValue(reg::RegistryApi& api, reg::Key key, const std::string& name, std::size_t firstTry,
                         RawValue& value) {
    std::vector<std::uint8_t> buffer(firstTry);
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        std::uint32_t type = reg::kTypeNone;
        auto size = static_cast<std::uint32_t>(buffer.size());
        // A zero-byte buffer still needs a pointer, or the call would only ask for the size.
        std::uint8_t none = 0;
        const reg::Status st =
            api.QueryValue(key, name, &type, buffer.empty() ? &none : buffer.data(), &size);
        if (st == reg::kSuccess && size <= buffer.size()) {
            buffer.resize(size);
            value.type = type;
            value.bytes = std::move(buffer);
            return reg::kSuccess;
        }
        if (st != reg::kMoreData && st != reg::kSuccess)
            return st;
        // A 40-byte value read with firstTry 16 gives kMoreData and size 40, and the second
        // attempt fits. If the reported size is no larger than the buffer, one byte is added so
        // that the next attempt differs.
        buffer.assign(size > buffer.size() ? size : buffer.size() + 1, 0);
    }
    return reg::kMoreData;
}

reg::Status WriteRawValue(reg::RegistryApi& api, reg::Key key, const std::string& name,
                          const RawValue& value) {
    // An empty vector may have a null data pointer, so a zero-length write passes this byte's
    // address.
    static const std::uint8_t kNone = 0;
    return api.SetValue(key, name, value.type, value.bytes.empty() ? &kNone : value.bytes.data(),
                        static_cast<std::uint32_t>(value.bytes.size()));
}
