#pragma once
// Bounds-checked little-endian reading over a byte span, for the file readers.
// Every read checks first and fails instead of reading past the end; a failed read
// leaves the position where it was.

#include <cstddef>
#include <cstdint>

namespace diridodur::platform {

struct ByteReader {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
};

inline ByteReader make_reader(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) size = 0;
    return ByteReader{data, size, 0};
}

inline std::size_t remaining(const ByteReader& r) { return r.pos <= r.size ? r.size - r.pos : 0; }

// True when n more bytes can be read from the current position.
inline bool has(const ByteReader& r, std::size_t n) { return n <= remaining(r); }

inline bool seek(ByteReader& r, std::size_t pos) {
    if (pos > r.size) return false;
    r.pos = pos;
    return true;
}

inline bool skip(ByteReader& r, std::size_t n) {
    if (!has(r, n)) return false;
    r.pos += n;
    return true;
}

// A reader over `length` bytes starting at `offset` of r's span (independent of r.pos).
inline bool sub_reader(const ByteReader& r, std::size_t offset, std::size_t length, ByteReader& out) {
    if (offset > r.size || length > r.size - offset) return false;
    out = ByteReader{r.data + offset, length, 0};
    return true;
}

// Points `p` at the next n bytes and moves past them.
inline bool read_bytes(ByteReader& r, std::size_t n, const std::uint8_t*& p) {
    if (!has(r, n)) return false;
    p = r.data + r.pos;
    r.pos += n;
    return true;
}

inline bool read_u8(ByteReader& r, std::uint8_t& v) {
    if (!has(r, 1)) return false;
    v = r.data[r.pos++];
    return true;
}

inline bool read_u16(ByteReader& r, std::uint16_t& v) {
    if (!has(r, 2)) return false;
    const std::uint8_t* p = r.data + r.pos;
    v = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    r.pos += 2;
    return true;
}

inline bool read_u32(ByteReader& r, std::uint32_t& v) {
    if (!has(r, 4)) return false;
    const std::uint8_t* p = r.data + r.pos;
    v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    r.pos += 4;
    return true;
}

inline bool read_i32(ByteReader& r, std::int32_t& v) {
    std::uint32_t u = 0;
    if (!read_u32(r, u)) return false;
    v = static_cast<std::int32_t>(u);  // two's complement, defined since C++20
    return true;
}

}  // namespace diridodur::platform
