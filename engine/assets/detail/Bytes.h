/*
 * Converts between numbers and little-endian byte sequences by shifting, so the result does not
 * depend on the host's byte order. The writer appends to a vector it only refers to, and the
 * reader moves a cursor over a span it does not own, so both must be outlived by the storage they
 * were given. A float travels as its 32-bit pattern, which keeps its exact value.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace eng::detail {

// Appends little-endian values to a byte vector.
class ByteWriter {
  public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) { Le(v, 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
    void F32(float v) { Le(std::bit_cast<std::uint32_t>(v), 4); }
    void Bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    void Text(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }

  private:
    void Le(std::uint64_t v, int n) {
        // Lowest byte first: Le(0x1234, 2) appends 0x34, then 0x12.
        for (int i = 0; i < n; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& out_;
};

// Reads little-endian values from a byte span. Every read checks the remaining size first and
// fails (returns false, leaving the output untouched) instead of reading past the end.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t position() const { return pos_; }
    // pos_ moves only after a size check, so it stays within the data and this subtraction cannot
    // wrap.
    std::size_t remaining() const { return data_.size() - pos_; }

    bool U8(std::uint8_t& v) { return Le(v); }
    bool U16(std::uint16_t& v) { return Le(v); }
    bool U32(std::uint32_t& v) { return Le(v); }
    bool I32(std::int32_t& v) {
        std::uint32_t u;
        if (!Le(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F32(float& v) {
        std::uint32_t u;
        if (!Le(u)) return false;
        v = std::bit_cast<float>(u);
        return true;
    }
    bool Take(std::size_t n, std::span<const std::uint8_t>& out) {
        if (n > remaining()) return false;
        // A view into the reader's own data, not a copy: it is valid only as long as those bytes
        // are.
        out = data_.subspan(pos_, n);
        pos_ += n;
        return true;
    }

  private:
    template <class T>
    bool Le(T& v) {
        if (sizeof(T) > remaining()) return false;
        std::uint64_t x = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // Widened before the shift, because a byte promotes to a signed int, where shifting by
            // 24 could reach the sign bit.
            x |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
        }
        pos_ += sizeof(T);
        v = static_cast<T>(x);
        return true;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Reinterprets the same memory without copying, so the view must not outlive the bytes.
inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace eng::detail
