#pragma once

namespace engine {

// Elementary functions that give the same bits on every compiler, C library and processor: they use
// only IEEE double operations that are exactly rounded everywhere (+, -, *, /, square root and
// conversions), never the C library's own versions, whose last bits differ between libraries. A
// scripted run therefore plays out identically natively and as WebAssembly.
//
// Accuracy: Sin, Cos, Tan, Asin, Acos, Atan, Atan2, Exp and Log are within a few units in the last
// place of the double result; Pow is within about |y * log(x)| units (exact for integer exponents
// up to 64 whose result is representable); Log2 and Exp2 are exact at powers of two. The float
// overloads compute in double (sine and cosine with shorter series, still far below half a
// float ulp) and round once, so they are the correctly rounded float result for all but very
// rare arguments. Special values (NaN, infinities, signed zeros) follow the C
// library's rules.
struct PortableMath
{
    static double Sin(double radians);
    static double Cos(double radians);
    static double Tan(double radians);
    static double Asin(double x);
    static double Acos(double x);
    static double Atan(double x);
    static double Atan2(double y, double x);
    static double Exp(double x);
    static double Exp2(double x);
    static double Log(double x);
    static double Log2(double x);
    static double Log10(double x);
    static double Pow(double x, double y);

    static float Sin(float radians);
    static float Cos(float radians);
    // Both of one angle at the cost of about one. Small angles (a frame's turn, usually) are
    // worked out in line: three terms each are exact to far below a float ulp there.
    static void SinCos(float radians, float& sine, float& cosine)
    {
        const double x = radians;
        if (x > -SMALL_ANGLE && x < SMALL_ANGLE)
        {
            const double z = x * x;
            // A zero keeps its sign: -0 + +0 would be +0.
            sine = x == 0.0 ? radians : static_cast<float>(x + x * z * (-1.0 / 6.0 + z * (1.0 / 120.0)));
            cosine = static_cast<float>(1.0 - 0.5 * z + z * z * (1.0 / 24.0 - z * (1.0 / 720.0)));
            return;
        }
        SinCosOfLarger(radians, sine, cosine);
    }
    // Below this the terms of sine and cosine after x^5 and x^6 are far under a float ulp.
    static constexpr double SMALL_ANGLE = 0.0078125;
    static float Tan(float radians);
    static float Asin(float x);
    static float Acos(float x);
    static float Atan(float x);
    static float Atan2(float y, float x);
    static float Exp(float x);
    static float Exp2(float x);
    static float Log(float x);
    static float Log2(float x);
    static float Log10(float x);
    static float Pow(float x, float y);

private:
    static void SinCosOfLarger(float radians, float& sine, float& cosine);
};

} // namespace engine
