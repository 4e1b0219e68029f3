#pragma once

namespace VQCore::UnitTest {

class VQUnitTestCallback;

// The tests the game ships for its in-game runner: quick checks that the
// engine's conventions hold in the running build.
class ToolsSelfTests
{
public:
    // A quarter turn about y takes forward to right.
    static void QuarterTurnTakesForwardToRight(VQUnitTestCallback& callback);
    // Vectors of length 1e-5 or less normalise to zero.
    static void TinyVectorsNormaliseToZero(VQUnitTestCallback& callback);
    // Reports on a later frame: the runner waits for it.
    static void AFramePasses(VQUnitTestCallback& callback);
    // A hostile mode text keeps the result file in its folder.
    static void ResultFilesStayInTheirFolder(VQUnitTestCallback& callback);
};

} // namespace VQCore::UnitTest
