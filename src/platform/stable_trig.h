#pragma once
// Sine and cosine that give the same float, bit for bit, with every compiler and C
// library: the C libraries' sinf and cosf differ in the last bit for some angles (glibc
// and musl do for about one angle in a thousand), and a replayed aim must not. Built from
// additions and multiplications in double only, which every IEEE machine rounds alike
// (the project compiles without fused multiply-adds). Within one float step of the exact
// value for |radians| up to 1e5.
namespace Platform {

float StableSin(float radians);
float StableCos(float radians);

}  // namespace Platform
