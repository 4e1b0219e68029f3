#pragma once

#include "tools/testrunner/VQUnitTestNodeInfo.h"

#include "engine/routines/Routine.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VQCore::UnitTest {

// Collects every registered test method (VQ_UNIT_TEST), sorts them into
// edit-mode and play-mode groups, runs the edit-mode tests one at a time and
// writes the results of a group map as JSON under the data dir.
class VQUnitTestNodeManager
{
public:
    using Node = std::shared_ptr<VQUnitTestNodeInfo>;
    // Group name to its nodes, ascending by priority.
    using GroupMap = std::map<std::string, std::vector<Node>>;

    // One entry of the result file.
    struct TarvoUnitTestInfo
    {
        std::string GroupName;
        std::string TestName;
        int Priority = 0;
        bool Result = false;
    };
    struct NodeList
    {
        std::vector<TarvoUnitTestInfo> UnitTestInfo;
    };

    // The result folder under the data dir, and the file name prefix.
    static constexpr const char* RESULT_FOLDER = "VQTools/tmp";
    static constexpr const char* RESULT_FILE_PREFIX = "TarvoUnitTestResults_";
    // Longest mode text kept in a file name.
    static constexpr size_t MAX_MODE_LENGTH = 64;

    // Collects and sorts the registered tests.
    VQUnitTestNodeManager();
    // Collects and sorts the given tests (tests pass their own).
    explicit VQUnitTestNodeManager(const std::vector<VQUnitTestRegistry::Entry>& entries);

    // Null when there is no test of that kind.
    const GroupMap* nodeInfoGroupEDIT() const
    {
        return m_nodeInfoGroupEDIT ? &*m_nodeInfoGroupEDIT : nullptr;
    }
    const GroupMap* nodeInfoGroupPLAY() const
    {
        return m_nodeInfoGroupPLAY ? &*m_nodeInfoGroupPLAY : nullptr;
    }

    // Runs the edit-mode tests, group by group in map order and in list order
    // within a group: each is called with its callback, and the next starts
    // once its host has set OnFinishedCallback (looked at once a frame). A
    // test that never finishes stops the run there. Host it on a behaviour;
    // the manager must outlive it.
    engine::Routine RunAllMethodsEdit();

    // Writes the results of `dictionaryNodeInfo` to the result file of
    // `modeType` (replacing one that exists). True when a file was written;
    // nothing is written for a missing or empty map. A failure is logged and
    // described in `error`.
    static bool SaveToJson(const GroupMap* dictionaryNodeInfo, const std::string& modeType,
                           std::string* error = nullptr);
    // The result file of `modeType`: the mode text is reduced to one safe
    // file-name component (letters, digits, '-' and '_'; anything else
    // becomes '_'), so the file always lands in the result folder of the
    // data dir.
    static std::filesystem::path ResultFilePath(const std::string& modeType);
    static std::string SafeModeName(const std::string& modeType);

    // Kept for callers of the older runner; it does nothing.
    void InvokeAllTestMethods() {}

private:
    void Collect(const std::vector<VQUnitTestRegistry::Entry>& entries);

    std::optional<GroupMap> m_nodeInfoGroupEDIT;
    std::optional<GroupMap> m_nodeInfoGroupPLAY;
};

} // namespace VQCore::UnitTest
