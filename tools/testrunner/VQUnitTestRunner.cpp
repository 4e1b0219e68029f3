/*
 * Runs the edit-mode tests inside a live behaviour and saves their results. Start builds the
 * manager and gives each test's callback a listener, then starts a routine that awaits the tests
 * and writes the file. Listeners and routine share the nodes: a report marks its node finished,
 * which lets the manager go on to the next test.
 */
#include "tools/testrunner/VQUnitTestRunner.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/routines/RoutineScheduler.h"

namespace VQCore::UnitTest {

// Records the reports of one test on its node.
class VQUnitTestRunner::NodeListener : public VQUnitTestCallback::IDelegate
{
public:
    explicit NodeListener(VQUnitTestNodeInfo& node) : m_node(node) {}

    void OnSuccess(const std::string&, const std::string&, int) override { Finish(true); }
    void OnFailure(const std::string& callerName, const std::string& callerPath,
                   int callerLineNumber) override
    {
        // Logged before Finish checks for an earlier report, so a late failure still shows here
        // though the result stays.
        engine::Log::Warning("unit test " + m_node.groupName() + "/" + m_node.testName() + " failed at " +
                             callerPath + ":" + std::to_string(callerLineNumber) + " (" + callerName + ")");
        Finish(false);
    }

private:
    void Finish(bool result)
    {
        // A test reports once; later reports do not change its result.
        if (m_node.onFinishedCallback())
            return;
        // The result goes in before the finished flag, so a node marked finished already holds its
        // outcome.
        m_node.SetOutputCallback(result);
        m_node.SetOnFinishedCallback(true);
        engine::Log::Info("unit test " + m_node.groupName() + "/" + m_node.testName() + ": " +
                          (result ? "passed" : "failed"));
    }

    VQUnitTestNodeInfo& m_node;
};

VQUnitTestRunner::VQUnitTestRunner() = default;

VQUnitTestRunner::~VQUnitTestRunner() = default;

void VQUnitTestRunner::Reflect(engine::TypeBuilder<VQUnitTestRunner>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_modeType", &VQUnitTestRunner::m_modeType);
}

void VQUnitTestRunner::SetEntries(std::vector<VQUnitTestRegistry::Entry> entries)
{
    m_entries = std::make_unique<std::vector<VQUnitTestRegistry::Entry>>(std::move(entries));
}

void VQUnitTestRunner::Start()
{
    // An empty list that was set still counts: it runs no tests instead of the registered ones.
    m_manager = m_entries ? std::make_unique<VQUnitTestNodeManager>(*m_entries)
                          : std::make_unique<VQUnitTestNodeManager>();
    for (const VQUnitTestNodeManager::GroupMap* map :
         {m_manager->nodeInfoGroupEDIT(), m_manager->nodeInfoGroupPLAY()})
    {
        if (map == nullptr)
            continue;
        for (const auto& [group, nodes] : *map)
        {
            for (const VQUnitTestNodeManager::Node& node : nodes)
            {
                // Held by pointer, so the address given to the callback stays valid as the vector
                // grows.
                m_listeners.push_back(std::make_unique<NodeListener>(*node));
                node->callback().Initialise(m_listeners.back().get());
            }
        }
    }
    // Started last, since a test reporting without its listener would never be marked finished.
    StartRoutine(Run());
}

engine::Routine VQUnitTestRunner::Run()
{
    co_await m_manager->RunAllMethodsEdit();
    m_written = VQUnitTestNodeManager::SaveToJson(m_manager->nodeInfoGroupEDIT(), m_modeType);
    if (m_written)
        engine::Log::Info("unit test results: " + VQUnitTestNodeManager::ResultFilePath(m_modeType).string());
    // Set even when nothing was written, such as with no edit-mode tests.
    m_finished = true;
}

} // namespace VQCore::UnitTest

ENGINE_REGISTER_COMPONENT(VQCore::UnitTest::VQUnitTestRunner);
