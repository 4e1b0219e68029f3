// The C library's float functions that Bullet calls (btSin, btCos, btPow in its damping, btAcos...),
// defined by the engine in terms of PortableMath. The C libraries differ in the last bit of these
// results, and a rigid body's integration amplifies that within a few hundred steps; with these the
// physics gives the same bits natively and as WebAssembly.
//
// Natively Bullet is the system's shared library: a program's own definition of a function comes
// first in the dynamic linker's lookup, so Bullet's calls (and any other library's) arrive here. The
// WebAssembly build links Bullet and the C library statically, and a definition in an object file
// is taken before the library's. sincosf is where GCC merges a sine and a cosine of one argument.
// The functions are the correctly rounded float results for all but very rare arguments, as the
// C libraries' mostly are, so the physics plays as before.
//
// No C header here: its declarations carry exception attributes (throw()) that these definitions
// would clash with.

#include "engine/math/PortableMath.h"

using engine::PortableMath;

extern "C" {

float sinf(float x)
{
    return PortableMath::Sin(x);
}

float cosf(float x)
{
    return PortableMath::Cos(x);
}

void sincosf(float x, float* sine, float* cosine)
{
    PortableMath::SinCos(x, *sine, *cosine);
}

float tanf(float x)
{
    return PortableMath::Tan(x);
}

float asinf(float x)
{
    return PortableMath::Asin(x);
}

float acosf(float x)
{
    return PortableMath::Acos(x);
}

float atanf(float x)
{
    return PortableMath::Atan(x);
}

float atan2f(float y, float x)
{
    return PortableMath::Atan2(y, x);
}

float expf(float x)
{
    return PortableMath::Exp(x);
}

float logf(float x)
{
    return PortableMath::Log(x);
}

float powf(float x, float y)
{
    return PortableMath::Pow(x, y);
}

} // extern "C"
