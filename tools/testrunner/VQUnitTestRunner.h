#pragma once

#include "engine/content/ContentFwd.h"
#include "tools/testrunner/VQUnitTestNodeManager.h"

#include "engine/core/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace VQCore::UnitTest {

// The in-game host of the test runner: when it starts it collects the
// registered tests, records each report on its test's node, runs the
// edit-mode tests and writes their results to the result file of its mode
// text ("EDIT_MODE" unless set), logging one line per test.
class VQUnitTestRunner : public engine::Behaviour
{
public:
    VQUnitTestRunner();
    ~VQUnitTestRunner() override;

    static void Reflect(engine::TypeBuilder<VQUnitTestRunner>& type);

    void SetModeType(std::string modeType) { m_modeType = std::move(modeType); }
    // Tests to run instead of the registered ones (before Start).
    void SetEntries(std::vector<VQUnitTestRegistry::Entry> entries);

    const VQUnitTestNodeManager* manager() const { return m_manager.get(); }
    bool finished() const { return m_finished; }
    bool written() const { return m_written; }

    void Start() override;

private:
    class NodeListener;

    engine::Routine Run();

    std::string m_modeType = "EDIT_MODE";
    std::unique_ptr<std::vector<VQUnitTestRegistry::Entry>> m_entries;
    std::unique_ptr<VQUnitTestNodeManager> m_manager;
    std::vector<std::unique_ptr<NodeListener>> m_listeners;
    bool m_finished = false;
    bool m_written = false;
};

} // namespace VQCore::UnitTest
