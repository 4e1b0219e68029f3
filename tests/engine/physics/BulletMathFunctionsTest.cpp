#include "engine/math/PortableMath.h"

#include <gtest/gtest.h>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <string>

namespace engine {
namespace {

#if !defined(__EMSCRIPTEN__)

// The name the dynamic linker hands a shared library (Bullet) that asks for it.
void* Lookup(const char* name)
{
    return dlsym(RTLD_DEFAULT, name);
}

// The file a function's code was loaded from.
std::string ObjectOf(void* function)
{
    Dl_info info{};
    return dladdr(function, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
}

// Bullet is the system's shared library: its sine, cosine, power and arc functions must come
// from this program, not from the C library, or the physics drifts from the WebAssembly build.
TEST(BulletMathFunctions, TheFloatFunctionsBulletCallsResolveToTheProgramsOwn)
{
    const std::string program = ObjectOf(reinterpret_cast<void*>(&Lookup));
    ASSERT_FALSE(program.empty());
    for (const char* name :
         {"sinf", "cosf", "sincosf", "tanf", "asinf", "acosf", "atanf", "atan2f", "expf", "logf", "powf"})
    {
        void* function = Lookup(name);
        ASSERT_NE(function, nullptr) << name;
        EXPECT_EQ(ObjectOf(function), program) << name;
    }
}

TEST(BulletMathFunctions, TheyGiveThePortableResults)
{
    auto sine = reinterpret_cast<float (*)(float)>(Lookup("sinf"));
    auto power = reinterpret_cast<float (*)(float, float)>(Lookup("powf"));
    auto sineCosine = reinterpret_cast<void (*)(float, float*, float*)>(Lookup("sincosf"));
    ASSERT_NE(sine, nullptr);
    ASSERT_NE(power, nullptr);
    ASSERT_NE(sineCosine, nullptr);
    for (int i = -500; i <= 500; ++i)
    {
        const float x = static_cast<float>(i) * 0.0731f;
        EXPECT_EQ(PortableMath::Sin(x), sine(x)) << x;
        // A rigid body's damping: (1 - damping)^step.
        EXPECT_EQ(PortableMath::Pow(0.95f, x), power(0.95f, x)) << x;
        float s = 0.0f;
        float c = 0.0f;
        sineCosine(x, &s, &c);
        EXPECT_EQ(PortableMath::Sin(x), s) << x;
        EXPECT_EQ(PortableMath::Cos(x), c) << x;
    }
}

#endif

} // namespace
} // namespace engine
