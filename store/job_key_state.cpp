/*
 * Packs a re-order's target slots and the earlier job key states into one byte vector, and parses
 * it back. The Put helpers append to the growing output, while Reader checks what is left before
 * it takes anything. Both directions must keep the same field order: format word, slot count,
 * slots, then the states up to the end. The slots come first because a state can refer to one by
 * its index.
 */
#include "store/job_key_state.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "base/byte_order.h"
#include "store/job_list_keys.h"

namespace {

// These numbers are stored in the copy, so changing one would misread copies already written under
// the same kFormat.
enum Tag : std::uint8_t { kNoKey = 0, kValues = 1, kSlotValues = 2 };

// First, so that no other value (such as the 4-byte count that marked an older layout whole) is
// taken for these contents.
constexpr std::uint32_t kFormat = 0x4B4A5A02;

// The smallest value written: its name length, type and size.
constexpr std::size_t kMinValueSize = 12;

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    // Grow first, then take data(): the resize can move the buffer.
    out.resize(out.size() + 4);
    PutLe32(out.data() + out.size() - 4, word);
}

void PutBytes(std::vector<std::uint8_t>& out, const void* bytes, std::size_t size) {
    PutWord(out, static_cast<std::uint32_t>(size));
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    out.insert(out.end(), b, b + size);
}

void PutValues(std::vector<std::uint8_t>& out, const KeyValues& values) {
    PutWord(out, static_cast<std::uint32_t>(values.size()));
    for (const NamedValue& v : values) {
        PutBytes(out, v.name.data(), v.name.size());
        PutWord(out, v.value.type);
        PutBytes(out, v.value.bytes.data(), v.value.bytes.size());
    }
}

// Reads from bytes at a position that only moves forward, refusing anything past the end.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ == bytes_.size(); }
    // Cannot wrap below zero, because at_ advances only by amounts already checked against this.
    std::size_t Left() const { return bytes_.size() - at_; }

    bool Byte(std::uint8_t& b) {
        if (Left() < 1)
            return false;
        b = bytes_[at_++];
        return true;
    }
    bool Word(std::uint32_t& word) {
        if (Left() < 4)
            return false;
        word = GetLe32(bytes_.data() + at_);
        at_ += 4;
        return true;
    }
    template <typename Out>
    bool Counted(Out& out) {
        std::uint32_t size = 0;
        // When the size is too large, at_ already stands behind the length word, so a Reader must
        // not be used further after a false; the decoder gives up at once.
        if (!Word(size) || Left() < size)
            return false;
        const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(at_);
        out.assign(first, first + static_cast<std::ptrdiff_t>(size));
        at_ += size;
        return true;
    }
    bool Values(KeyValues& values) {
        std::uint32_t count = 0;
        // Bounds the count before memory is allocated for it: 30 bytes left allow at most 2 values
        // of 12 bytes, so a count of 3 is refused.
        if (!Word(count) || count > Left() / kMinValueSize)
            return false;
        values.assign(count, NamedValue{});
        for (NamedValue& v : values) {
            if (!Counted(v.name) || !Word(v.value.type) || !Counted(v.value.bytes))
                return false;
        }
        // Brings the values into SortValues' order, so that comparing them with other sorted
        // values does not depend on the order in the bytes.
        SortValues(values);
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeCopyContents(const std::vector<KeyValues>& slots,
                                             const JobKeyStates& before) {
    std::vector<std::uint8_t> out;
    PutWord(out, kFormat);
    PutWord(out, static_cast<std::uint32_t>(slots.size()));
    for (const KeyValues& slot : slots)
        PutValues(out, slot);
    for (const JobKeyState& state : before) {
        if (!state.exists) {
            out.push_back(kNoKey);
            continue;
        }
        // The first equal slot is taken. A match costs 5 bytes, the tag and an index, instead of
        // the whole values; a state equal to the second slot alone is stored as index 1.
        const auto same = std::find(slots.begin(), slots.end(), state.values);
        if (same != slots.end()) {
            out.push_back(kSlotValues);
            PutWord(out, static_cast<std::uint32_t>(same - slots.begin()));
            continue;
        }
        out.push_back(kValues);
        PutValues(out, state.values);
    }
    return out;
}

bool DecodeCopyContents(const std::vector<std::uint8_t>& bytes, std::vector<KeyValues>& slots,
                        JobKeyStates& before) {
    Reader in(bytes);
    std::uint32_t format = 0;
    std::uint32_t count = 0;
    if (!in.Word(format) || format != kFormat || !in.Word(count) ||
        count > static_cast<std::uint32_t>(kMaxScheduleJobs))
        return false;
    std::vector<KeyValues> readSlots(count);
    for (KeyValues& slot : readSlots) {
        if (!in.Values(slot))
            return false;
    }
    JobKeyStates readBefore;
    // The states carry no count: they run to the end of the bytes, so a byte left over is taken as
    // the next state's tag.
    while (!in.AtEnd()) {
        std::uint8_t tag = 0;
        JobKeyState state;
        if (!in.Byte(tag))
            return false;
        if (tag == kValues) {
            state.exists = true;
            if (!in.Values(state.values))
                return false;
        } else if (tag == kSlotValues) {
            std::uint32_t index = 0;
            if (!in.Word(index) || index >= readSlots.size())
                return false;
            state.exists = true;
            state.values = readSlots[index];
        } else if (tag != kNoKey) {
            return false;
        }
        readBefore.push_back(std::move(state));
    }
    slots = std::move(readSlots);
    before = std::move(readBefore);
    return true;
}
