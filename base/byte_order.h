// Little-endian 32-bit words, as the job records, the re-order's marks and its safety copy hold
// them, whatever the byte order of the machine that reads them.
#pragma once

#include <cstdint>

inline void PutLe32(std::uint8_t* at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

inline std::uint32_t GetLe32(const std::uint8_t* at) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return word;
}
