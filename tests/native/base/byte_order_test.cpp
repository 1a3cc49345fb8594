/*
 * Checks that PutLe32 and GetLe32 keep a 32-bit word as four bytes, lowest first, whatever the
 * machine's own byte order.
 */
#include "base/byte_order.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

TEST(ByteOrder, WordsAreStoredLowByteFirst) {
    struct Case {
        std::uint32_t word;
        std::array<std::uint8_t, 4> bytes;
    };
    const Case cases[] = {
        {0x04030201u, {1, 2, 3, 4}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}},  // -1 as a record's int32
        {0x80000000u, {0, 0, 0, 0x80}},
        {0u, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The word goes to offset 1, which leaves a 0xAA on either side to show a write outside
        // its four bytes.
        std::array<std::uint8_t, 6> buffer{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        PutLe32(buffer.data() + 1, c.word);
        EXPECT_EQ(buffer[0], 0xAA);  // nothing written outside the word
        EXPECT_EQ(buffer[5], 0xAA);
        EXPECT_EQ((std::array<std::uint8_t, 4>{buffer[1], buffer[2], buffer[3], buffer[4]}), c.bytes);
        // Reads the expected bytes, not the buffer, so a swap made in both directions cannot
        // cancel out.
        EXPECT_EQ(GetLe32(c.bytes.data()), c.word);
    }
}

}  // namespace
