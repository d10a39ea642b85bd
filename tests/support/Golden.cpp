/*
 * Compares a rendered bitmap with a reference pixel by pixel and returns the outcome as a
 * GoogleTest assertion result. MatchesGolden first decides whether to rewrite the reference or to
 * read it. When it reads, it passes both bitmaps on to MatchesImage, which counts the bad pixels
 * and paints the difference image in the same pass.
 */
#include "tests/support/Golden.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/Png.h"

namespace test {

::testing::AssertionResult MatchesImage(const eng::Bitmap& actual, const eng::Bitmap& expected,
                                        const std::string& diffPath, int tolerance,
                                        double maxBadFraction) {
    // Pixels are paired by their index in the buffers, so pictures of different sizes are refused
    // before a difference image is begun.
    if (actual.width != expected.width || actual.height != expected.height) {
        return ::testing::AssertionFailure()
               << "size " << actual.width << "x" << actual.height << " differs from the golden "
               << expected.width << "x" << expected.height;
    }
    eng::Bitmap diff = actual;
    std::size_t bad = 0;
    int worst = 0;
    for (std::size_t i = 0; i + 3 < actual.rgba.size(); i += 4) {
        // The largest of the four channel differences stands for the pixel, alpha included: at
        // tolerance 8, one channel off by 9 makes it bad.
        int d = 0;
        for (int c = 0; c < 4; ++c)
            d = std::max(d, std::abs(actual.rgba[i + c] - expected.rgba[i + c]));
        worst = std::max(worst, d);
        if (d > tolerance) {
            ++bad;
            diff.rgba[i] = 255, diff.rgba[i + 1] = 0, diff.rgba[i + 2] = 0;
        } else {
            for (int c = 0; c < 3; ++c)
                diff.rgba[i + c] = static_cast<std::uint8_t>(actual.rgba[i + c] / 4);
        }
        // Kept opaque, so that a pixel differing only in alpha is still visible.
        diff.rgba[i + 3] = 255;
    }
    // An empty picture has no bad pixels and must not divide by zero. At a limit of 0.002, a
    // 100x100 picture passes with 20 bad pixels and fails with 21.
    const double fraction =
        actual.rgba.empty() ? 0 : static_cast<double>(bad) / (actual.rgba.size() / 4);
    if (fraction <= maxBadFraction) return ::testing::AssertionSuccess();
    // WritePng returns an error text, empty on success, so the message ends in either the path or
    // the reason.
    const std::string written = eng::WritePng(diff, diffPath);
    return ::testing::AssertionFailure()
           << bad << " pixels (" << fraction * 100 << "%) differ by more than " << tolerance
           << " (worst " << worst << "); difference image: "
           << (written.empty() ? std::filesystem::absolute(diffPath).string() : written);
}

::testing::AssertionResult MatchesGolden(const eng::Bitmap& actual, const std::string& name,
                                         int tolerance, double maxBadFraction) {
    const std::string golden = std::string(VORELLA_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    // The first character decides: an unset or empty variable, or "0", leads to the comparison.
    if (const char* update = std::getenv("VORELLA_UPDATE_GOLDEN"); update && *update == '1') {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        const std::string why = eng::WritePng(actual, golden);
        if (!why.empty()) return ::testing::AssertionFailure() << why;
        return ::testing::AssertionSuccess();
    }
    std::string error;
    const auto expected = eng::ReadPng(golden, error);
    if (!expected) {
        return ::testing::AssertionFailure()
               << error << " (run with VORELLA_UPDATE_GOLDEN=1 to make it)";
    }
    const ::testing::AssertionResult r =
        MatchesImage(actual, *expected, name + ".diff.png", tolerance, maxBadFraction);
    // This also runs after a size mismatch, where no difference image exists.
    if (!r) eng::WritePng(actual, name + ".actual.png");
    return r;
}

}  // namespace test
