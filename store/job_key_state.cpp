#include "store/job_key_state.h"

#include <algorithm>
#include <cstddef>

#include "base/byte_order.h"

namespace {

enum Tag : std::uint8_t { kNoKey = 0, kNoValue = 1, kValue = 2, kKnownValue = 3 };

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    out.resize(out.size() + 4);
    PutLe32(out.data() + out.size() - 4, word);
}

bool TakeWord(const std::vector<std::uint8_t>& in, std::size_t& at, std::uint32_t& word) {
    if (in.size() - at < 4)
        return false;
    word = GetLe32(in.data() + at);
    at += 4;
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeKeyStates(const JobKeyStates& states,
                                          const std::vector<std::optional<RawValue>>& known) {
    std::vector<std::uint8_t> out;
    for (const JobKeyState& state : states) {
        if (!state.exists) {
            out.push_back(kNoKey);
            continue;
        }
        if (!state.value) {
            out.push_back(kNoValue);
            continue;
        }
        const auto same = std::find(known.begin(), known.end(), state.value);
        if (same != known.end()) {
            out.push_back(kKnownValue);
            PutWord(out, static_cast<std::uint32_t>(same - known.begin()));
            continue;
        }
        out.push_back(kValue);
        PutWord(out, state.value->type);
        PutWord(out, static_cast<std::uint32_t>(state.value->bytes.size()));
        out.insert(out.end(), state.value->bytes.begin(), state.value->bytes.end());
    }
    return out;
}

bool DecodeKeyStates(const std::vector<std::uint8_t>& bytes,
                     const std::vector<std::optional<RawValue>>& known, JobKeyStates& states) {
    JobKeyStates decoded;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::uint8_t tag = bytes[at++];
        JobKeyState state;
        if (tag == kNoValue) {
            state.exists = true;
        } else if (tag == kValue) {
            RawValue value;
            std::uint32_t size = 0;
            if (!TakeWord(bytes, at, value.type) || !TakeWord(bytes, at, size) || bytes.size() - at < size)
                return false;
            value.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
            state.exists = true;
            state.value = std::move(value);
        } else if (tag == kKnownValue) {
            std::uint32_t index = 0;
            if (!TakeWord(bytes, at, index) || index >= known.size() || !known[index])
                return false;
            state.exists = true;
            state.value = known[index];
        } else if (tag != kNoKey) {
            return false;
        }
        decoded.push_back(std::move(state));
    }
    states = std::move(decoded);
    return true;
}
