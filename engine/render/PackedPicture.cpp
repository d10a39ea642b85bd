/*
 * Packs a bitmap into a header and one LZ4 block, and unpacks it again. Encoding checks the image,
 * compresses straight into the space behind the header and fills the header in last, once the
 * block's length is known. Decoding tests each header field before relying on it, and allocates
 * pixels only when the claimed size is plausible for the bytes given.
 */
#include "engine/render/PackedPicture.h"

#include <lz4.h>
#include <lz4hc.h>

#include <cstring>
#include <limits>

#include "engine/render/PngHeader.h"

namespace eng {
namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'P', 'I', 'C'};
constexpr std::uint8_t kVersion = 1;
// Magic at 0, version at 4, three zero bytes, then width at 8, height at 12 and block length at
// 16, each a little-endian 32-bit number.
constexpr std::size_t kHeaderSize = 20;
// An LZ4 block grows by one byte per 255 bytes of a match at best: a block shorter than this
// share of the pixels it claims is damaged, found before they are allocated.
constexpr std::uint64_t kMostBytesPerBlockByte = 256;

// Assembled byte by byte, so neither the host's byte order nor the pointer's alignment matters: 00
// 02 00 00 reads as 512.
std::uint32_t U32At(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

bool IsPackedPicture(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

std::optional<std::vector<std::uint8_t>> EncodePackedPicture(const Bitmap& image,
                                                             std::string& error) {
    // Negative sides become 0 before the cast, which would otherwise turn them into huge numbers;
    // the product is taken in 64 bits so that it cannot overflow.
    const std::uint64_t pixels = static_cast<std::uint64_t>(std::max(image.width, 0)) *
                                 static_cast<std::uint64_t>(std::max(image.height, 0));
    if (image.width <= 0 || image.height <= 0 || pixels > kMaxPicturePixels ||
        image.rgba.size() != pixels * 4) {
        error = "the image is empty, too large or its size is inconsistent";
        return std::nullopt;
    }
    const int rawSize = static_cast<int>(image.rgba.size());
    // Sized for the worst case, so incompressible pixels still fit, and trimmed afterwards. The
    // vector starts zeroed, which gives bytes 5 to 7 the zeros that decoding insists on.
    std::vector<std::uint8_t> out(kHeaderSize +
                                  static_cast<std::size_t>(LZ4_compressBound(rawSize)));
    const int blockSize =
        LZ4_compress_HC(reinterpret_cast<const char*>(image.rgba.data()),
                        reinterpret_cast<char*>(out.data() + kHeaderSize), rawSize,
                        static_cast<int>(out.size() - kHeaderSize), LZ4HC_CLEVEL_DEFAULT);
    if (blockSize <= 0) {
        error = "the compressor failed";
        return std::nullopt;
    }
    out.resize(kHeaderSize + static_cast<std::size_t>(blockSize));
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    out[4] = kVersion;
    PutU32(&out[8], static_cast<std::uint32_t>(image.width));
    PutU32(&out[12], static_cast<std::uint32_t>(image.height));
    PutU32(&out[16], static_cast<std::uint32_t>(blockSize));
    return out;
}

std::optional<Bitmap> DecodePackedPicture(std::span<const std::uint8_t> bytes, std::string& error) {
    auto fail = [&](std::string what) -> std::optional<Bitmap> {
        error = std::move(what);
        return std::nullopt;
    };
    if (!IsPackedPicture(bytes)) return fail("not a packed picture");
    if (bytes.size() < kHeaderSize) {
        return fail("the packed picture is " + std::to_string(bytes.size()) +
                    " bytes, shorter than its header");
    }
    if (bytes[4] != kVersion || bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0) {
        return fail("unknown packed picture version " + std::to_string(bytes[4]));
    }
    // Widened to 64 bits, so that w * h cannot wrap around and slip under the limit.
    const std::uint64_t w = U32At(&bytes[8]), h = U32At(&bytes[12]);
    const std::uint64_t blockSize = U32At(&bytes[16]);
    if (w == 0 || h == 0) return fail("the picture has no pixels");
    if (w * h > kMaxPicturePixels) {
        return fail("the picture claims " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels, more than the " + std::to_string(kMaxPicturePixels) + " allowed");
    }
    // The size was found to be at least kHeaderSize above, so the subtraction cannot wrap. Extra
    // bytes after the block are refused as well as missing ones.
    if (blockSize != bytes.size() - kHeaderSize) {
        return fail("the pixel block should be " + std::to_string(blockSize) + " bytes, " +
                    std::to_string(bytes.size() - kHeaderSize) + " are there");
    }
    const std::uint64_t rawSize = w * h * 4;
    // A block of 100 bytes may claim at most 25600 bytes of pixels, so a 100 x 100 picture (40000
    // bytes) is refused here.
    if (rawSize > kMostBytesPerBlockByte * blockSize) {
        return fail("the picture claims " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels, more than its " + std::to_string(blockSize) + " bytes can hold");
    }
    static_assert(kMaxPicturePixels * 4 <= std::numeric_limits<int>::max());
    Bitmap image;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.rgba.resize(static_cast<std::size_t>(rawSize));
    // The last argument is the room in the output, which LZ4 does not write beyond; the result is
    // the number of bytes written, or negative for a malformed block.
    const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes.data() + kHeaderSize),
                                        reinterpret_cast<char*>(image.rgba.data()),
                                        static_cast<int>(blockSize), static_cast<int>(rawSize));
    if (got < 0) return fail("the pixel block is damaged");
    // A valid block may still be too short, which would leave the rest of the picture zeroed.
    if (static_cast<std::uint64_t>(got) != rawSize) {
        return fail("the pixel block holds " + std::to_string(got) + " bytes of the " +
                    std::to_string(rawSize) + " the picture needs");
    }
    return image;
}

}  // namespace eng
