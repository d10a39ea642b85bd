#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"

namespace test {

// Compares `actual` with the reference picture tests/golden/<name>.png. A pixel matches when
// every channel is within `tolerance`; the comparison passes when at most `maxBadFraction` of
// the pixels do not match. On a mismatch it writes <name>.actual.png and <name>.diff.png (bad
// pixels red over a dimmed copy) into the test's working folder and says where.
// With VORELLA_UPDATE_GOLDEN=1 in the environment it (re)writes the reference instead.
::testing::AssertionResult MatchesGolden(const eng::Bitmap& actual, const std::string& name,
                                         int tolerance = 8, double maxBadFraction = 0.002);

// The same against an explicit reference picture (for testing the comparison itself).
::testing::AssertionResult MatchesImage(const eng::Bitmap& actual, const eng::Bitmap& expected,
                                        const std::string& diffPath, int tolerance,
                                        double maxBadFraction);

}  // namespace test
