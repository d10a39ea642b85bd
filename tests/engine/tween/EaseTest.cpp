/*
 * Checks the easing curves by value and by shape. A table gives each curve's value at the middle,
 * with the ends and clamping tested alongside; relations between the In, Out and InOut forms then
 * cover other points without needing more reference numbers. The last test takes names to values
 * and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace {

using eng::Ease;

struct HalfWay {
    Ease ease;
    float value;  // at t = 0.5
};

// The numbers follow from the formulas at t = 0.5: InQuad is 0.5 squared, 0.25, and OutQuad is 1 -
// 0.25. The Back and Elastic forms go below 0 or above 1 because they overshoot.
constexpr HalfWay kHalfWay[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(Ease, ValuesAtStartMiddleAndEnd) {
    // An ease added to the enum without a row here stops the build instead of going untested.
    static_assert(std::size(kHalfWay) == eng::kEaseCount);
    for (const auto& [ease, half] : kHalfWay) {
        const std::string name(eng::EaseName(ease));
        EXPECT_FLOAT_EQ(eng::Evaluate(ease, 0), 0) << name;
        EXPECT_NEAR(eng::Evaluate(ease, 0.5f), half, 1e-6) << name;
        EXPECT_FLOAT_EQ(eng::Evaluate(ease, 1), 1) << name;
        EXPECT_FLOAT_EQ(eng::Evaluate(ease, -0.5f), 0) << name << " clamps below 0";
        EXPECT_FLOAT_EQ(eng::Evaluate(ease, 1.5f), 1) << name << " clamps above 1";
    }
}

// Out mirrors In, and InOut is point-symmetric about the middle: the halves of InOut and the
// Out forms are checked away from t = 0.5, where all of them would pass anyway.
TEST(Ease, OutMirrorsInAndInOutIsSymmetric) {
    // The casts rely on the enum's order: from 1 on, each family takes three values, In, Out,
    // InOut. Family 0 gives 1, 2, 3 and family 9 gives 28, 29, 30.
    for (int family = 0; family < 10; ++family) {
        const auto in = static_cast<Ease>(1 + 3 * family);
        const auto out = static_cast<Ease>(2 + 3 * family);
        const auto inOut = static_cast<Ease>(3 + 3 * family);
        const std::string name(eng::EaseName(inOut));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(eng::Evaluate(out, t), 1 - eng::Evaluate(in, 1 - t), 1e-5) << name << t;
            EXPECT_NEAR(eng::Evaluate(inOut, 1 - t), 1 - eng::Evaluate(inOut, t), 1e-5)
                << name << t;
        }
    }
    // The first half of InOut is In at double speed and half height, so InOutQuad at 0.25 is
    // InQuad(0.5) / 2 = 0.125. Back and Elastic are not listed, so this relation is not asserted
    // for them.
    for (Ease family : {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InQuart, Ease::InQuint,
                        Ease::InExpo, Ease::InCirc, Ease::InBounce}) {
        const auto inOut = static_cast<Ease>(static_cast<int>(family) + 2);
        EXPECT_NEAR(eng::Evaluate(inOut, 0.25f), eng::Evaluate(family, 0.5f) / 2, 1e-6)
            << eng::EaseName(inOut);
    }
}

TEST(Ease, LooksUpEveryNameExactly) {
    for (int i = 0; i < eng::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(eng::EaseFromName(eng::EaseName(ease)), ease);
    }
    EXPECT_EQ(eng::EaseFromName("InOutBack"), Ease::InOutBack);
    // Lookup is case-sensitive and needs the whole name: neither other capitals, an empty string
    // nor an extra letter may match.
    EXPECT_FALSE(eng::EaseFromName("inoutback"));
    EXPECT_FALSE(eng::EaseFromName(""));
    EXPECT_FALSE(eng::EaseFromName("InOutBackX"));
}

}  // namespace
