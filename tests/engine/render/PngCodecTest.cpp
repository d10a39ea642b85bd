// libpng's own messages reach the log (warnings as warnings, errors in the caller's error),
// never stderr directly, where they would be neither filtered nor attributed to a file.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/Crc32.h"
#include "engine/assets/TextureAsset.h"
#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encoded() {
    eng::Bitmap b{4, 4, {}};
    for (int i = 0; i < 16; ++i) {
        b.rgba.insert(b.rgba.end(), {static_cast<std::uint8_t>(i * 16), 90, 30, 255});
    }
    std::string error;
    const auto png = eng::EncodePng(b, error);
    EXPECT_TRUE(png) << error;
    return Bytes(png->begin(), png->end());
}

// The offset of the first chunk of `type`.
std::size_t ChunkAt(const Bytes& png, const char* type) {
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                                   std::size_t{png[at + 2]} << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], type, 4) == 0) return at;
        at += 12 + length;
    }
    return png.size();
}

class PngCodec : public ::testing::Test {
  protected:
    void SetUp() override { eng::Log::SetStderr(false); }
    void TearDown() override { eng::Log::SetStderr(true); }
    eng::LogCapture log;
};

TEST_F(PngCodec, ADamagedPictureIsAnErrorInTheLogNotAPrintout) {
    Bytes png = Encoded();
    png[ChunkAt(png, "IDAT") + 9] ^= 0x55;  // the image data no longer matches its CRC
    testing::internal::CaptureStderr();
    EXPECT_EQ(eng::DecodePictureTexture("Assets/damaged.png", png, "damaged"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "libpng printed on its own";
    EXPECT_TRUE(log.Contains("Assets/damaged.png: bad picture: libpng: ", eng::LogLevel::Error));
}

TEST_F(PngCodec, AWarningNamesThePictureAndTheDecodeGoesOn) {
    Bytes png = Encoded();
    // A text chunk with a wrong CRC before the image data: ancillary, so libpng warns and skips
    // it.
    const Bytes text = {0, 0, 0, 5, 't', 'E', 'X', 't', 'k', 0, 'v', 'a', 'l', 1, 2, 3, 4};
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(ChunkAt(png, "IDAT")), text.begin(),
               text.end());
    testing::internal::CaptureStderr();
    std::string error;
    const auto image = eng::DecodePng(png, "Assets/texted.png", error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 4);
    EXPECT_TRUE(log.Contains("Assets/texted.png: libpng: ", eng::LogLevel::Warning));
}

}  // namespace
