// Easing functions: exact ends, in/out mirror symmetry, continuity, and the known shapes
// (quadratic ease-out at half time, back's overshoot).
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plat {
namespace {

struct Family {
  const char* name;
  Ease in, out, inOut;
};

const Family kFamilies[] = {
    {"quad", ease::quadIn, ease::quadOut, ease::quadInOut},
    {"cubic", ease::cubicIn, ease::cubicOut, ease::cubicInOut},
    {"quart", ease::quartIn, ease::quartOut, ease::quartInOut},
    {"quint", ease::quintIn, ease::quintOut, ease::quintInOut},
    {"sine", ease::sineIn, ease::sineOut, ease::sineInOut},
    {"expo", ease::expoIn, ease::expoOut, ease::expoInOut},
    {"circ", ease::circIn, ease::circOut, ease::circInOut},
    {"back", ease::backIn, ease::backOut, ease::backInOut},
    {"elastic", ease::elasticIn, ease::elasticOut, ease::elasticInOut},
    {"bounce", ease::bounceIn, ease::bounceOut, ease::bounceInOut},
    {"linear", ease::linear, ease::linear, ease::linear},
};

class EaseFamily : public ::testing::TestWithParam<Family> {};

TEST_P(EaseFamily, EndsAreExactAndOutMirrorsIn) {
  const auto& f = GetParam();
  for (Ease e : {f.in, f.out, f.inOut}) {
    EXPECT_EQ(e(0.0), 0.0) << f.name;
    EXPECT_EQ(e(1.0), 1.0) << f.name;
    EXPECT_EQ(e(-0.5), 0.0) << f.name << ": progress before the start is the start";
    EXPECT_EQ(e(1.5), 1.0) << f.name << ": progress past the end is the end";
  }
  for (int i = 1; i < 20; ++i) {
    const double t = i / 20.0;
    // Loose enough for circ, whose vertical tangents amplify rounding.
    EXPECT_NEAR(f.out(t), 1 - f.in(1 - t), 1e-7) << f.name << " at " << t;
    // In-out runs the in curve over the first half and the out curve over the second.
    EXPECT_NEAR(f.inOut(t), 1 - f.inOut(1 - t), 1e-7) << f.name << " at " << t;
  }
  EXPECT_NEAR(f.inOut(0.5), 0.5, 1e-9) << f.name;
}

TEST_P(EaseFamily, CurvesAreContinuous) {
  const auto& f = GetParam();
  for (Ease e : {f.in, f.out, f.inOut}) {
    double prev = e(0.0);
    for (int i = 1; i <= 2000; ++i) {
      const double v = e(i / 2000.0);
      // Circ's vertical tangents allow about 0.032 per 1/2000 step; a wrong piece jumps more.
      ASSERT_LT(std::abs(v - prev), 0.05) << f.name << " jumps at t=" << i / 2000.0;
      prev = v;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, EaseFamily, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, KnownShapes) {
  EXPECT_DOUBLE_EQ(ease::quadOut(0.5), 0.75);
  EXPECT_DOUBLE_EQ(ease::quadIn(0.5), 0.25);
  EXPECT_DOUBLE_EQ(ease::linear(0.3), 0.3);
  // Back with overshoot 1.70158 peaks about 10% past the end.
  double peak = 0;
  for (double t = 0; t <= 1; t += 0.001) peak = std::max(peak, ease::backOut(t));
  EXPECT_NEAR(peak, 1.1, 0.005);
  EXPECT_LT(ease::backIn(0.3), 0.0) << "back-in first pulls away from the end";
  EXPECT_NEAR(ease::bounceOut(1 / 2.75), 1.0, 1e-9) << "the first bounce touches the end";
}

}  // namespace
}  // namespace plat
