#pragma once

#include <cstdint>

namespace VQCore::UnitTest {

// Whether a test runs in the editing tool or in play.
enum class UnitTestType : int32_t
{
    EDIT_MODE = 0,
    PLAY_MODE = 1,
};

} // namespace VQCore::UnitTest
