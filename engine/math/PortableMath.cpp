#include "engine/math/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// pi/2 in three parts: the first two have 33 significant bits, so k times them is exact for
// k < 2^20, and x - k * (pi/2) keeps its digits however close x is to a multiple of pi/2.
constexpr double PIO2_1 = 1.5707963267341256;
constexpr double PIO2_2 = 6.077100506303966e-11;
constexpr double PIO2_3 = 2.0222662487959506e-21;
// pi/2, pi/4 and pi as a double and the rest.
constexpr double PIO2_HI = 1.5707963267948966;
constexpr double PIO2_LO = 6.123233995736766e-17;
constexpr double PIO4_HI = 0.7853981633974483;
constexpr double PIO4_LO = 3.061616997868383e-17;
constexpr double PI_HI = 3.141592653589793;
constexpr double PI_LO = 1.2246467991473532e-16;
constexpr double TWO_OVER_PI = 0.6366197723675814;
// Above this the three-part reduction loses digits: the exact one takes over.
constexpr double MEDIUM_REDUCTION_LIMIT = 1647099.0;
// ln 2 with 32 significant bits (k times it is exact for the exponents of a double) and the rest.
constexpr double LN2_HI = 0.6931471803691238;
constexpr double LN2_LO = 1.9082149292705877e-10;
constexpr double INV_LN2 = 1.4426950408889634;
constexpr double LOG10_E = 0.4342944819032518;
constexpr double TAN_PI_OVER_8 = 0.41421356237309503;
constexpr double SQRT2 = 1.4142135623730951;
// exp overflows above this and is zero below the other.
constexpr double EXP_OVERFLOW = 709.782712893384;
constexpr double EXP_UNDERFLOW = -745.1332191019412;

// The binary digits of 2/pi, 64 to a word, the first word starting right after the binary point:
// enough for the exact reduction of the largest double.
constexpr std::uint64_t TWO_OVER_PI_BITS[] = {
    0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL, 0xFE5163ABDEBBC561ULL,
    0xB7246E3A424DD2E0ULL, 0x06492EEA09D1921CULL, 0xFE1DEB1CB129A73EULL, 0xE88235F52EBB4484ULL,
    0xE99C7026B45F7E41ULL, 0x3991D639835339F4ULL, 0x9C845F8BBDF9283BULL, 0x1FF897FFDE05980FULL,
    0xEF2F118B5A0A6D1FULL, 0x6D367ECF27CB09B7ULL, 0x4F463F669E5FEA2DULL, 0x7527BAC7EBE5F17BULL,
    0x3D0739F78A5292EAULL, 0x6BFB5FB11F8D5D08ULL, 0x56033046FC7B6BABULL, 0xF0CFBC209AF4361DULL};
constexpr int TWO_OVER_PI_WORDS = sizeof(TWO_OVER_PI_BITS) / sizeof(TWO_OVER_PI_BITS[0]);

// Coefficients of series in z = u^2: c[k - 1] = sign^k * numerator / (2k + 1), k = 1..N.
template <int N> struct OddSeries
{
    constexpr OddSeries(double numerator, bool alternating) : c()
    {
        for (int k = 1; k <= N; ++k)
            c[k - 1] = (alternating && k % 2 == 1 ? -numerator : numerator) / static_cast<double>(2 * k + 1);
    }
    double c[N];
};
// atan(u) = u + u (z (-1/3 + z (1/5 - ...))): 20 terms reach 1e-17 at |u| = tan(pi/8).
constexpr OddSeries<20> ATAN_SERIES(1.0, true);
// log(1 + f) through s: 2s^2/3 + 2s^4/5 + ...: 12 terms reach 1e-19 at |s| = 0.172.
constexpr OddSeries<12> LOG_SERIES(2.0, false);

std::uint64_t Bits(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits)
{
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// 2^k for the normal exponents, -1022 <= k <= 1023.
double PowerOfTwo(int k)
{
    return FromBits(static_cast<std::uint64_t>(k + 1023) << 52);
}

// x * 2^k with a single rounding, also when the result is subnormal or overflows
// (-1076 <= k <= 2046).
double ScaleByPowerOfTwo(double x, int k)
{
    if (k > 1023)
        return x * PowerOfTwo(1023) * PowerOfTwo(k - 1023);
    if (k < -1022)
        return x * PowerOfTwo(k + 54) * PowerOfTwo(-54);
    return x * PowerOfTwo(k);
}

// The integer nearest to v, halves away from zero (|v| < 2^62).
double Nearest(double v)
{
    return v >= 0.0 ? static_cast<double>(static_cast<std::int64_t>(v + 0.5))
                    : -static_cast<double>(static_cast<std::int64_t>(0.5 - v));
}

bool IsInteger(double y)
{
    return std::floor(y) == y;
}

bool IsOddInteger(double y)
{
    return IsInteger(y) && std::fabs(y) < 9007199254740992.0 && std::fmod(y, 2.0) != 0.0;
}

// 64 digits of 2/pi starting at digit `first` (0 is the first digit after the point; negative
// positions are the zeros before it).
std::uint64_t TwoOverPiWindow(int first)
{
    if (first <= -64)
        return 0;
    if (first < 0)
        return TWO_OVER_PI_BITS[0] >> -first;
    const int word = first / 64;
    const int shift = first % 64;
    const std::uint64_t high = word < TWO_OVER_PI_WORDS ? TWO_OVER_PI_BITS[word] : 0;
    if (shift == 0)
        return high;
    const std::uint64_t low = word + 1 < TWO_OVER_PI_WORDS ? TWO_OVER_PI_BITS[word + 1] : 0;
    return (high << shift) | (low >> (64 - shift));
}

// x (finite, at least MEDIUM_REDUCTION_LIMIT) as r + k * pi/2 with |r| <= pi/4; returns k mod 4.
// x = m * 2^e exactly; x * 2/pi mod 4 needs only the 192 digits of 2/pi from the one worth 2
// (digits worth 4 and more give multiples of 4), and a 53 by 192 bit product.
int ReduceHuge(double x, double& r)
{
    const std::uint64_t bits = Bits(x);
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
    const std::uint64_t m = (bits & 0xFFFFFFFFFFFFFULL) | (1ULL << 52);
    const int first = e - 2;
    const std::uint64_t w2 = TwoOverPiWindow(first);
    const std::uint64_t w1 = TwoOverPiWindow(first + 64);
    const std::uint64_t w0 = TwoOverPiWindow(first + 128);
    const UInt128 a0 = static_cast<UInt128>(m) * w0;
    const UInt128 a1 = static_cast<UInt128>(m) * w1 + (a0 >> 64);
    const UInt128 a2 = static_cast<UInt128>(m) * w2 + (a1 >> 64);
    const auto p0 = static_cast<std::uint64_t>(a0);
    const auto p1 = static_cast<std::uint64_t>(a1);
    const auto p2 = static_cast<std::uint64_t>(a2);
    // The product times 2^-190 is x * 2/pi mod 4: bits 191 and 190 are the quadrant, the rest the
    // fraction, whose first 128 bits are kept.
    int quadrant = static_cast<int>((p2 >> 62) & 3u);
    std::uint64_t high = (p2 << 2) | (p1 >> 62);
    std::uint64_t low = (p1 << 2) | (p0 >> 62);
    bool negative = false;
    if ((high >> 63) != 0)
    {
        // A fraction of a half or more is the next quadrant minus the rest.
        negative = true;
        quadrant = (quadrant + 1) & 3;
        low = ~low + 1;
        high = ~high + (low == 0 ? 1 : 0);
    }
    const double a = static_cast<double>(high >> 11) * PowerOfTwo(-53);
    const double b = static_cast<double>(((high & 0x7FFULL) << 32) | (low >> 32)) * PowerOfTwo(-96);
    r = a * PIO2_HI + (a * PIO2_LO + b * PIO2_HI);
    if (negative)
        r = -r;
    return quadrant;
}

// x (finite, >= 0) as r + k * pi/2 with |r| about pi/4 at most; returns k mod 4.
int Reduce(double x, double& r)
{
    if (x <= PIO4_HI)
    {
        r = x;
        return 0;
    }
    if (x < MEDIUM_REDUCTION_LIMIT)
    {
        const double k = Nearest(x * TWO_OVER_PI);
        r = ((x - k * PIO2_1) - k * PIO2_2) - k * PIO2_3;
        return static_cast<int>(static_cast<std::int64_t>(k) & 3);
    }
    return ReduceHuge(x, r);
}

// Taylor polynomials on |r| <= pi/4; the first terms left out are below 1e-19.
double SinKernel(double r)
{
    const double z = r * r;
    const double p =
        -1.0 / 6.0 +
        z * (1.0 / 120.0 +
             z * (-1.0 / 5040.0 + z * (1.0 / 362880.0 +
                                       z * (-1.0 / 39916800.0 + z * (1.0 / 6227020800.0 +
                                                                     z * (-1.0 / 1307674368000.0 +
                                                                          z * (1.0 / 355687428096000.0)))))));
    return r + r * z * p;
}

double CosKernel(double r)
{
    const double z = r * r;
    const double p =
        1.0 / 24.0 +
        z * (-1.0 / 720.0 + z * (1.0 / 40320.0 +
                                 z * (-1.0 / 3628800.0 + z * (1.0 / 479001600.0 +
                                                              z * (-1.0 / 87178291200.0 +
                                                                   z * (1.0 / 20922789888000.0 +
                                                                        z * (-1.0 / 6402373705728000.0)))))));
    return 1.0 - 0.5 * z + z * z * p;
}

// Shorter polynomials for float results: relative errors below 1e-11 on |r| <= pi/4, far under
// half a float ulp, so the float rounding of the result almost never changes.
double SinKernelForFloat(double r)
{
    // In pairs (Estrin's scheme): a shorter chain of dependent operations than one nested sum.
    const double z = r * r;
    const double z2 = z * z;
    const double p = (-1.0 / 6.0 + z * (1.0 / 120.0)) +
                     z2 * ((-1.0 / 5040.0 + z * (1.0 / 362880.0)) + z2 * (-1.0 / 39916800.0));
    return r + r * z * p;
}

double CosKernelForFloat(double r)
{
    const double z = r * r;
    const double z2 = z * z;
    const double p = (1.0 / 24.0 + z * (-1.0 / 720.0)) +
                     z2 * ((1.0 / 40320.0 + z * (-1.0 / 3628800.0)) + z2 * (1.0 / 479001600.0));
    return (1.0 - 0.5 * z) + z2 * p;
}

// atan of t >= 0: arguments above 1 through pi/2 - atan(1/t), above tan(pi/8) through
// pi/4 + atan((t - 1)/(t + 1)), leaving |u| <= tan(pi/8) for the series u - u^3/3 + u^5/5 ...
double AtanOfPositive(double t)
{
    const bool inverted = t > 1.0;
    if (inverted)
        t = 1.0 / t;
    const bool shifted = t > TAN_PI_OVER_8;
    const double u = shifted ? (t - 1.0) / (t + 1.0) : t;
    const double z = u * u;
    double series = 0.0;
    for (int k = 20; k >= 1; --k)
        series = z * (ATAN_SERIES.c[k - 1] + series);
    double result = u + u * series;
    if (shifted)
        result = PIO4_HI + (PIO4_LO + result);
    if (inverted)
        result = PIO2_HI + (PIO2_LO - result);
    return result;
}

// e^r for |r| <= ln(2)/2 (Taylor to r^13; the rest is below 1e-17).
double ExpKernel(double r)
{
    const double p =
        1.0 + r * (1.0 / 2.0 +
                   r * (1.0 / 6.0 +
                        r * (1.0 / 24.0 +
                             r * (1.0 / 120.0 +
                                  r * (1.0 / 720.0 +
                                       r * (1.0 / 5040.0 +
                                            r * (1.0 / 40320.0 +
                                                 r * (1.0 / 362880.0 +
                                                      r * (1.0 / 3628800.0 +
                                                           r * (1.0 / 39916800.0 +
                                                                r * (1.0 / 479001600.0 +
                                                                     r * (1.0 / 6227020800.0))))))))))));
    return 1.0 + r * p;
}

} // namespace

double PortableMath::Sin(double radians)
{
    if (!std::isfinite(radians))
        return NaN;
    const double ax = std::fabs(radians);
    if (ax < 7.450580596923828e-09)
        return radians;
    double r = 0.0;
    double result = 0.0;
    switch (Reduce(ax, r))
    {
    case 0:
        result = SinKernel(r);
        break;
    case 1:
        result = CosKernel(r);
        break;
    case 2:
        result = -SinKernel(r);
        break;
    default:
        result = -CosKernel(r);
        break;
    }
    return radians < 0.0 ? -result : result;
}

double PortableMath::Cos(double radians)
{
    if (!std::isfinite(radians))
        return NaN;
    const double ax = std::fabs(radians);
    if (ax < 7.450580596923828e-09)
        return 1.0;
    double r = 0.0;
    switch (Reduce(ax, r))
    {
    case 0:
        return CosKernel(r);
    case 1:
        return -SinKernel(r);
    case 2:
        return -CosKernel(r);
    default:
        return SinKernel(r);
    }
}

double PortableMath::Tan(double radians)
{
    if (!std::isfinite(radians))
        return NaN;
    const double ax = std::fabs(radians);
    if (ax < 7.450580596923828e-09)
        return radians;
    double r = 0.0;
    const int quadrant = Reduce(ax, r);
    const double result = quadrant % 2 == 0 ? SinKernel(r) / CosKernel(r) : -CosKernel(r) / SinKernel(r);
    return radians < 0.0 ? -result : result;
}

double PortableMath::Asin(double x)
{
    if (!(std::fabs(x) <= 1.0))
        return NaN;
    if (std::fabs(x) < 7.450580596923828e-09)
        return x;
    return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double PortableMath::Acos(double x)
{
    if (!(std::fabs(x) <= 1.0))
        return NaN;
    return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double PortableMath::Atan(double x)
{
    if (std::isnan(x))
        return x;
    const double ax = std::fabs(x);
    if (ax < 7.450580596923828e-09)
        return x;
    const double result = ax > 1.152921504606847e+18 ? PIO2_HI + PIO2_LO : AtanOfPositive(ax);
    return x < 0.0 ? -result : result;
}

double PortableMath::Atan2(double y, double x)
{
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const bool negativeY = std::signbit(y);
    double result = 0.0;
    if (y == 0.0)
    {
        result = std::signbit(x) ? PI_HI + PI_LO : 0.0;
    }
    else if (std::isinf(x))
    {
        if (std::isinf(y))
            result = x > 0.0 ? PIO4_HI + PIO4_LO : 3.0 * PIO4_HI + 3.0 * PIO4_LO;
        else
            result = x > 0.0 ? 0.0 : PI_HI + PI_LO;
    }
    else if (x == 0.0 || std::isinf(y))
    {
        result = PIO2_HI + PIO2_LO;
    }
    else
    {
        const double a = AtanOfPositive(std::fabs(y) / std::fabs(x));
        result = x > 0.0 ? a : PI_HI + (PI_LO - a);
    }
    return negativeY ? -result : result;
}

double PortableMath::Exp(double x)
{
    if (std::isnan(x))
        return x;
    if (x > EXP_OVERFLOW)
        return INF;
    if (x < EXP_UNDERFLOW)
        return 0.0;
    if (std::fabs(x) < 5.551115123125783e-17)
        return 1.0 + x;
    // x = k ln 2 + r, |r| <= ln(2)/2; k * LN2_HI is exact and so is the first subtraction.
    const double k = Nearest(x * INV_LN2);
    const double r = (x - k * LN2_HI) - k * LN2_LO;
    return ScaleByPowerOfTwo(ExpKernel(r), static_cast<int>(k));
}

double PortableMath::Exp2(double x)
{
    if (std::isnan(x))
        return x;
    if (x > 1024.0)
        return INF;
    if (x < -1076.0)
        return 0.0;
    // 2^x = 2^k * e^(f ln 2) with k the nearest integer and f = x - k exact, |f| <= 1/2.
    const double k = Nearest(x);
    const double f = x - k;
    return ScaleByPowerOfTwo(f == 0.0 ? 1.0 : ExpKernel(f * LN2_HI + f * LN2_LO), static_cast<int>(k));
}

double PortableMath::Log(double x)
{
    if (std::isnan(x) || x == INF)
        return x;
    if (x < 0.0)
        return NaN;
    if (x == 0.0)
        return -INF;
    int e = 0;
    if (x < 2.2250738585072014e-308)
    {
        x *= PowerOfTwo(54);
        e = -54;
    }
    const std::uint64_t bits = Bits(x);
    e += static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    // x = 2^e * m with m in [sqrt(2)/2, sqrt(2)).
    double m = FromBits((bits & 0xFFFFFFFFFFFFFULL) | (1023ULL << 52));
    if (m > SQRT2)
    {
        m *= 0.5;
        ++e;
    }
    // log(1 + f) = f - (f^2/2 - s (f^2/2 + R)) with s = f/(2 + f) and R = 2s^2/3 + 2s^4/5 + ...;
    // f is exact and leads, so the rounding of s only touches the small correction.
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    double series = 0.0;
    for (int k = 12; k >= 1; --k)
        series = z * (LOG_SERIES.c[k - 1] + series);
    const double halfSquare = 0.5 * f * f;
    const double k = static_cast<double>(e);
    return k * LN2_HI + ((f - (halfSquare - s * (halfSquare + series))) + k * LN2_LO);
}

double PortableMath::Log2(double x)
{
    if (x > 0.0 && x < INF)
    {
        const std::uint64_t bits = Bits(x);
        // A normal power of two: the exponent, exactly.
        if ((bits & 0xFFFFFFFFFFFFFULL) == 0 && ((bits >> 52) & 0x7FF) != 0)
            return static_cast<double>(static_cast<int>((bits >> 52) & 0x7FF) - 1023);
    }
    return Log(x) * INV_LN2;
}

double PortableMath::Log10(double x)
{
    return Log(x) * LOG10_E;
}

double PortableMath::Pow(double x, double y)
{
    if (y == 0.0 || x == 1.0)
        return 1.0;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const bool oddY = IsOddInteger(y);
    if (x == 0.0)
    {
        if (y < 0.0)
            return oddY ? std::copysign(INF, x) : INF;
        return oddY ? x : 0.0;
    }
    if (std::isinf(y))
    {
        const double ax = std::fabs(x);
        if (ax == 1.0)
            return 1.0;
        return (ax > 1.0) == (y > 0.0) ? INF : 0.0;
    }
    if (std::isinf(x))
    {
        if (x > 0.0)
            return y > 0.0 ? INF : 0.0;
        if (y > 0.0)
            return oddY ? -INF : INF;
        return oddY ? -0.0 : 0.0;
    }
    if (x < 0.0 && !IsInteger(y))
        return NaN;
    const double ax = std::fabs(x);
    double result = 0.0;
    if (IsInteger(y) && std::fabs(y) <= 64.0)
    {
        // Squaring and multiplying: exact whenever the result is representable.
        auto n = static_cast<int>(std::fabs(y));
        double base = ax;
        result = 1.0;
        while (n > 0)
        {
            if ((n & 1) != 0)
                result *= base;
            base *= base;
            n >>= 1;
        }
        if (y < 0.0)
            result = 1.0 / result;
    }
    else
    {
        result = Exp(y * Log(ax));
    }
    return x < 0.0 && oddY ? -result : result;
}

// Sine and cosine of a float at least PortableMath::SMALL_ANGLE from zero (or not finite), from
// one reduction.
void PortableMath::SinCosOfLarger(float radians, float& sine, float& cosine)
{
    const double x = radians;
    const double ax = std::fabs(x);
    if (!(ax < MEDIUM_REDUCTION_LIMIT))
    {
        // Huge or not finite: the double functions' exact reduction and special cases.
        sine = static_cast<float>(PortableMath::Sin(x));
        cosine = static_cast<float>(PortableMath::Cos(x));
        return;
    }
    double r = 0.0;
    const int quadrant = Reduce(ax, r);
    const double s = SinKernelForFloat(r);
    const double c = CosKernelForFloat(r);
    double sinAbs = 0.0;
    double cosValue = 0.0;
    switch (quadrant)
    {
    case 0:
        sinAbs = s;
        cosValue = c;
        break;
    case 1:
        sinAbs = c;
        cosValue = -s;
        break;
    case 2:
        sinAbs = -s;
        cosValue = -c;
        break;
    default:
        sinAbs = -c;
        cosValue = s;
        break;
    }
    sine = static_cast<float>(std::signbit(x) ? -sinAbs : sinAbs);
    cosine = static_cast<float>(cosValue);
}

float PortableMath::Sin(float radians)
{
    float sine = 0.0f;
    float cosine = 0.0f;
    SinCos(radians, sine, cosine);
    return sine;
}

float PortableMath::Cos(float radians)
{
    float sine = 0.0f;
    float cosine = 0.0f;
    SinCos(radians, sine, cosine);
    return cosine;
}

float PortableMath::Tan(float radians)
{
    return static_cast<float>(Tan(static_cast<double>(radians)));
}

float PortableMath::Asin(float x)
{
    return static_cast<float>(Asin(static_cast<double>(x)));
}

float PortableMath::Acos(float x)
{
    return static_cast<float>(Acos(static_cast<double>(x)));
}

float PortableMath::Atan(float x)
{
    return static_cast<float>(Atan(static_cast<double>(x)));
}

float PortableMath::Atan2(float y, float x)
{
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}

float PortableMath::Exp(float x)
{
    return static_cast<float>(Exp(static_cast<double>(x)));
}

float PortableMath::Exp2(float x)
{
    return static_cast<float>(Exp2(static_cast<double>(x)));
}

float PortableMath::Log(float x)
{
    return static_cast<float>(Log(static_cast<double>(x)));
}

float PortableMath::Log2(float x)
{
    return static_cast<float>(Log2(static_cast<double>(x)));
}

float PortableMath::Log10(float x)
{
    return static_cast<float>(Log10(static_cast<double>(x)));
}

float PortableMath::Pow(float x, float y)
{
    return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y)));
}

} // namespace engine
