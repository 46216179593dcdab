// Easing functions: progress in [0, 1] to eased progress. Each family comes as In, Out and
// InOut; every one maps 0 to exactly 0 and 1 to exactly 1. Back uses the usual overshoot
// 1.70158. A captureless lambda also converts to Ease.
#pragma once

namespace plat {

using Ease = double (*)(double);

namespace ease {

double linear(double t);
double quadIn(double t);
double quadOut(double t);  // the default ease of tweens
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double quartIn(double t);
double quartOut(double t);
double quartInOut(double t);
double quintIn(double t);
double quintOut(double t);
double quintInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);
double circIn(double t);
double circOut(double t);
double circInOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);

}  // namespace ease
}  // namespace plat
