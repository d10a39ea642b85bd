#include "engine/assets/Crc32.h"

#include <immintrin.h>
#include <zlib.h>

namespace eng {
namespace {

// `x` carried 128 bits ahead by the constants `k` (both halves), added to `next`.
__attribute__((target("pclmul"))) __m128i FoldLane(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// Folding with carry-less multiplies (the method of Gopal et al., "Fast CRC computation for
// generic polynomials using PCLMULQDQ", 2009), in the bit-reflected domain of this CRC: four
// 128-bit lanes are folded 64 bytes at a time, then into one lane, then reduced to 32 bits by
// Barrett's method. Works on the inverted state; `n` is a multiple of 16, at least 64.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t Fold(const std::uint8_t* p, std::size_t n,
                                                            std::uint32_t state) {
    // x^(4*128+32) mod P, x^(4*128-32) mod P; x^(128+32), x^(128-32); x^64; P and mu.
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const auto load = [](const std::uint8_t* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };

    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i x2 = load(p + 16), x3 = load(p + 32), x4 = load(p + 48);
    p += 64;
    n -= 64;
    for (; n >= 64; p += 64, n -= 64) {
        x1 = FoldLane(x1, k1k2, load(p));
        x2 = FoldLane(x2, k1k2, load(p + 16));
        x3 = FoldLane(x3, k1k2, load(p + 32));
        x4 = FoldLane(x4, k1k2, load(p + 48));
    }
    x1 = FoldLane(x1, k3k4, x2);
    x1 = FoldLane(x1, k3k4, x3);
    x1 = FoldLane(x1, k3k4, x4);
    for (; n >= 16; p += 16, n -= 16) x1 = FoldLane(x1, k3k4, load(p));

    // 128 bits to 64, then to 32 by Barrett reduction.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k3k4, 0x10));
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4),
                       _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), poly, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool HasCarryLessMultiply() {
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}

}  // namespace

// Bundles are checked whole on every open: the carry-less multiply folds tens of bytes a
// cycle where the CPU has it; zlib's own takes the rest (and every byte elsewhere). Both give
// the same values.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    if (n >= 64 && HasCarryLessMultiply()) {
        const std::size_t folded = n & ~std::size_t{15};
        crc = ~Fold(p, folded, ~crc);
        p += folded;
        n -= folded;
    }
    // zlib reads a null buffer as a request for the initial value, whatever `crc` is.
    if (n == 0) return crc;
    return static_cast<std::uint32_t>(crc32_z(crc, p, n));
}

}  // namespace eng
