#include "platform/stable_trig.h"

#include <cmath>

namespace Platform {
namespace {

// pi/2 split so that k * kHalfPiHigh is exact for the k this range needs.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;  // the first 33 bits
constexpr double kHalfPiLow = 6.07710050650619224932e-11;    // the rest
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Taylor series on [-pi/4, pi/4], Horner form: the first term left out is below 1e-17.
double SinNear(double x) {
  const double x2 = x * x;
  double p = 1.0 / 1307674368000.0;  // 1/15!
  p = p * x2 - 1.0 / 6227020800.0;   // 1/13!
  p = p * x2 + 1.0 / 39916800.0;     // 1/11!
  p = p * x2 - 1.0 / 362880.0;       // 1/9!
  p = p * x2 + 1.0 / 5040.0;         // 1/7!
  p = p * x2 - 1.0 / 120.0;
  p = p * x2 + 1.0 / 6.0;
  return x - x * x2 * p;
}

double CosNear(double x) {
  const double x2 = x * x;
  double p = 1.0 / 20922789888000.0;  // 1/16!
  p = p * x2 - 1.0 / 87178291200.0;   // 1/14!
  p = p * x2 + 1.0 / 479001600.0;     // 1/12!
  p = p * x2 - 1.0 / 3628800.0;       // 1/10!
  p = p * x2 + 1.0 / 40320.0;         // 1/8!
  p = p * x2 - 1.0 / 720.0;
  p = p * x2 + 1.0 / 24.0;
  p = p * x2 - 0.5;
  return 1.0 + x2 * p;
}

// The angle as a quarter turn count and what is left, in [-pi/4, pi/4].
double Reduce(float radians, int* quarter) {
  const double x = radians;
  const double k = std::nearbyint(x * kTwoOverPi);
  *quarter = static_cast<int>(static_cast<long long>(k) & 3);
  return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

}  // namespace

float StableSin(float radians) {
  if (!std::isfinite(radians)) return std::nanf("");
  if (radians == 0) return radians;  // keeps the sign of -0
  int quarter = 0;
  const double r = Reduce(radians, &quarter);
  switch (quarter) {
    case 0: return static_cast<float>(SinNear(r));
    case 1: return static_cast<float>(CosNear(r));
    case 2: return static_cast<float>(-SinNear(r));
    default: return static_cast<float>(-CosNear(r));
  }
}

float StableCos(float radians) {
  if (!std::isfinite(radians)) return std::nanf("");
  int quarter = 0;
  const double r = Reduce(radians, &quarter);
  switch (quarter) {
    case 0: return static_cast<float>(CosNear(r));
    case 1: return static_cast<float>(-SinNear(r));
    case 2: return static_cast<float>(-CosNear(r));
    default: return static_cast<float>(SinNear(r));
  }
}

}  // namespace Platform
