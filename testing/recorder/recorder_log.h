// The stand-in recorder's log: one record per WM_COPYDATA received, appended to a binary file.
//
//   record := "CDS1"            4 bytes, marks the start of a record
//             wParam            uint64, little-endian (the sender's window handle)
//             dwData            uint64, little-endian
//             cbData            uint32, little-endian, as the sender gave it
//             byteCount         uint32, little-endian, bytes that follow (cbData, or 0 when lpData was null)
//             bytes             byteCount bytes of lpData
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace recorder_log {

struct CopyDataRecord {
    std::uint64_t wParam = 0;
    std::uint64_t dwData = 0;
    std::uint32_t cbData = 0;
    std::vector<std::uint8_t> bytes;
};

constexpr char kMagic[4] = {'C', 'D', 'S', '1'};
constexpr std::size_t kHeaderSize = 4 + 8 + 8 + 4 + 4;

namespace detail {
inline void Put(std::vector<std::uint8_t>& out, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
inline std::uint64_t Get(const std::uint8_t* p, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) {
        v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    }
    return v;
}
}  // namespace detail

inline std::vector<std::uint8_t> Encode(const CopyDataRecord& r) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    detail::Put(out, r.wParam, 8);
    detail::Put(out, r.dwData, 8);
    detail::Put(out, r.cbData, 4);
    detail::Put(out, r.bytes.size(), 4);
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    return out;
}

// Reads every record of a log. False when the bytes are not a sequence of whole records (a torn or
// foreign file); the records read before the fault are in out.
inline bool Parse(const std::vector<std::uint8_t>& log, std::vector<CopyDataRecord>& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < log.size()) {
        if (log.size() - pos < kHeaderSize) {
            return false;
        }
        const std::uint8_t* p = log.data() + pos;
        for (int i = 0; i < 4; ++i) {
            if (p[i] != static_cast<std::uint8_t>(kMagic[i])) {
                return false;
            }
        }
        CopyDataRecord r;
        r.wParam = detail::Get(p + 4, 8);
        r.dwData = detail::Get(p + 12, 8);
        r.cbData = static_cast<std::uint32_t>(detail::Get(p + 20, 4));
        const std::uint64_t count = detail::Get(p + 24, 4);
        pos += kHeaderSize;
        if (log.size() - pos < count) {
            return false;
        }
        r.bytes.assign(log.begin() + pos, log.begin() + pos + count);
        pos += count;
        out.push_back(std::move(r));
    }
    return true;
}

}  // namespace recorder_log
