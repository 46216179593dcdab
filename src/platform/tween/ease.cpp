// Easing functions (the usual closed forms); the ends are pinned so tweens land exactly.
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace plat::ease {
namespace {

// Maps linear progress to eased progress, with one closed formula per curve. The macro puts the
// same two guards before each formula, so a formula only sees t strictly between 0 and 1. The
// constants and helpers here serve those formulas and hold no state.
constexpr double kPi = std::numbers::pi;
// Sets how far the back curves leave the 0 to 1 range: backOut(0.5) is 1 - 0.3377 + 0.4254, about
// 1.088.
constexpr double kBack = 1.70158;

double pow2(double t) { return t * t; }

// Four parabolas of equal curvature. As n1 is d1 squared, n1 * (k / d1)^2 is simply k^2, so
// neighbouring pieces meet at 1: at t = 2 / d1 the second gives 0.25 + 0.75 and the third 0.0625 +
// 0.9375.
double bounceOutRaw(double t) {
  constexpr double n1 = 7.5625, d1 = 2.75;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    // Moves t to the low point of this arc: 0.5 becomes about -0.0455, which gives 0.015625 +
    // 0.75.
    t -= 1.5 / d1;
    return n1 * t * t + 0.75;
  }
  if (t < 2.5 / d1) {
    t -= 2.25 / d1;
    return n1 * t * t + 0.9375;
  }
  t -= 2.625 / d1;
  return n1 * t * t + 0.984375;
}

}  // namespace

// Each public ease pins t <= 0 to 0 and t >= 1 to 1, then applies its formula.
#define PLAT_EASE(name, expr)          \
  double name(double t) {              \
    if (!(t > 0)) return 0;            \
    if (t >= 1) return 1;              \
    return (expr);                     \
  }

// The guards matter beyond rounding: expoIn's formula tends to about 0.00098 near 0, not to 0. NaN
// fails t > 0 and so also returns 0.
PLAT_EASE(linear, t)
PLAT_EASE(quadIn, t * t)
PLAT_EASE(quadOut, 1 - pow2(1 - t))
PLAT_EASE(quadInOut, t < 0.5 ? 2 * t * t : 1 - pow2(-2 * t + 2) / 2)
PLAT_EASE(cubicIn, t * t * t)
PLAT_EASE(cubicOut, 1 - std::pow(1 - t, 3))
PLAT_EASE(cubicInOut, t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2)
PLAT_EASE(quartIn, std::pow(t, 4))
PLAT_EASE(quartOut, 1 - std::pow(1 - t, 4))
PLAT_EASE(quartInOut, t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2)
PLAT_EASE(quintIn, std::pow(t, 5))
PLAT_EASE(quintOut, 1 - std::pow(1 - t, 5))
PLAT_EASE(quintInOut, t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2)
PLAT_EASE(sineIn, 1 - std::cos(t * kPi / 2))
PLAT_EASE(sineOut, std::sin(t * kPi / 2))
PLAT_EASE(sineInOut, -(std::cos(kPi * t) - 1) / 2)
PLAT_EASE(expoIn, std::pow(2, 10 * t - 10))
PLAT_EASE(expoOut, 1 - std::pow(2, -10 * t))
PLAT_EASE(expoInOut, t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2)
PLAT_EASE(circIn, 1 - std::sqrt(1 - t * t))
PLAT_EASE(circOut, std::sqrt(1 - pow2(t - 1)))
PLAT_EASE(circInOut, t < 0.5 ? (1 - std::sqrt(1 - pow2(2 * t))) / 2
                             : (std::sqrt(1 - pow2(-2 * t + 2)) + 1) / 2)
PLAT_EASE(backIn, (kBack + 1) * t * t * t - kBack * t * t)
PLAT_EASE(backOut, 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * pow2(t - 1))
PLAT_EASE(backInOut, t < 0.5
                         ? (pow2(2 * t) * ((kBack * 1.525 + 1) * 2 * t - kBack * 1.525)) / 2
                         : (pow2(2 * t - 2) * ((kBack * 1.525 + 1) * (t * 2 - 2) + kBack * 1.525) + 2) / 2)
PLAT_EASE(elasticIn, -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3)))
PLAT_EASE(elasticOut, std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1)
PLAT_EASE(elasticInOut,
          t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * (2 * kPi / 4.5))) / 2
                  : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * (2 * kPi / 4.5))) / 2 + 1)
PLAT_EASE(bounceIn, 1 - bounceOutRaw(1 - t))
PLAT_EASE(bounceOut, bounceOutRaw(t))
PLAT_EASE(bounceInOut, t < 0.5 ? (1 - bounceOutRaw(1 - 2 * t)) / 2 : (1 + bounceOutRaw(2 * t - 1)) / 2)

#undef PLAT_EASE

}  // namespace plat::ease
