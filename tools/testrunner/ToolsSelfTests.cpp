/*
 * Holds four self-tests and registers each with its mode, group, display name and priority. Three
 * settle their outcome during the call through Check. The fourth leaves a probe object behind that
 * reports on a later frame, so the callback it was given must stay alive until then.
 */
#include "tools/testrunner/ToolsSelfTests.h"

#include "tools/testrunner/VQUnitTestCallback.h"
#include "tools/testrunner/VQUnitTestNodeManager.h"
#include "tools/testrunner/VQUnitTestRegistry.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace VQCore::UnitTest {

namespace {

// Reports success in the first frame after the one it was made in, then goes.
class NextFrameProbe : public engine::Behaviour
{
public:
    void Update() override
    {
        // Made in frame 100, the probe stays silent for any update in 100 and reports in 101.
        if (engine::Time::frameCount() <= m_madeIn)
            return;
        m_callback->Success();
        engine::Object::Destroy(gameObject());
        m_callback = nullptr;
    }

    VQUnitTestCallback* m_callback = nullptr;
    int64_t m_madeIn = 0;
};

// The default arguments are evaluated where Check is called, so passing them on makes the report
// name the test and not Check.
void Check(VQUnitTestCallback& callback, bool passed, const char* function = __builtin_FUNCTION(),
           const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (passed)
        callback.Success(function, file, line);
    else
        callback.Failed(function, file, line);
}

} // namespace

void ToolsSelfTests::QuarterTurnTakesForwardToRight(VQUnitTestCallback& callback)
{
    const engine::Vector3 turned = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f) * engine::Vector3::forward();
    // The tolerance absorbs float rounding in the rotation.
    Check(callback, engine::Vector3::Distance(turned, engine::Vector3::right()) < 1e-5f);
}

void ToolsSelfTests::TinyVectorsNormaliseToZero(VQUnitTestCallback& callback)
{
    // The first vector is shorter than the 1e-5 limit. The second has length 5 and becomes (0.6,
    // 0, 0.8), which shows that ordinary vectors still get unit length.
    const engine::Vector3 tiny(1e-6f, 0.0f, 0.0f);
    const engine::Vector3 unit(3.0f, 0.0f, 4.0f);
    Check(callback, tiny.normalized() == engine::Vector3::zero() &&
                        std::abs(unit.normalized().magnitude() - 1.0f) < 1e-6f);
}

void ToolsSelfTests::AFramePasses(VQUnitTestCallback& callback)
{
    auto* probe = engine::GameObject::Create("UnitTestProbe")->AddComponent<NextFrameProbe>();
    probe->m_callback = &callback;
    probe->m_madeIn = engine::Time::frameCount();
}

void ToolsSelfTests::ResultFilesStayInTheirFolder(VQUnitTestCallback& callback)
{
    // Each dot and slash turns into an underscore, so the text adds no folder level. The parent
    // found for a plain mode name is the reference.
    const std::filesystem::path path = VQUnitTestNodeManager::ResultFilePath("../../etc/passwd");
    const std::filesystem::path folder = VQUnitTestNodeManager::ResultFilePath("EDIT_MODE").parent_path();
    Check(callback, path.parent_path() == folder && path.filename().string().find("..") == std::string::npos);
}

} // namespace VQCore::UnitTest

using VQCore::UnitTest::ToolsSelfTests;
using VQCore::UnitTest::UnitTestType;

// Within Math, priorities 1 and 2 put this test ahead of the next.
VQ_UNIT_TEST(ToolsSelfTests, QuarterTurnTakesForwardToRight, UnitTestType::EDIT_MODE, "Math", "Quarter turn",
             1);
VQ_UNIT_TEST(ToolsSelfTests, TinyVectorsNormaliseToZero, UnitTestType::EDIT_MODE, "Math", "Tiny vectors", 2);
VQ_UNIT_TEST(ToolsSelfTests, AFramePasses, UnitTestType::EDIT_MODE, "Engine", "A frame passes", 1);
VQ_UNIT_TEST(ToolsSelfTests, ResultFilesStayInTheirFolder, UnitTestType::EDIT_MODE, "Tools",
             "Result file names", 1);
