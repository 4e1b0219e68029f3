/*
 * Turns registered test entries into shared nodes, split by mode, grouped by name and ordered by
 * priority, then runs the edit-mode ones and writes results as JSON. Construction does the
 * collecting. Running is a coroutine that calls one test at a time and waits for its finished
 * flag, which the code here only reads. Saving takes the result flags from the nodes as they
 * stand, so it belongs after the run.
 */
#include "tools/testrunner/VQUnitTestNodeManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace VQCore::UnitTest {

namespace {

bool ByGroup(const VQUnitTestNodeManager::Node& a, const VQUnitTestNodeManager::Node& b)
{
    return a->groupName() < b->groupName();
}

std::optional<VQUnitTestNodeManager::GroupMap>
GroupNodes(const std::vector<VQUnitTestNodeManager::Node>& list)
{
    // An empty list gives no map at all, which is what the run checks for before it iterates.
    if (list.empty())
        return std::nullopt;
    VQUnitTestNodeManager::GroupMap groups;
    for (const VQUnitTestNodeManager::Node& node : list)
        groups[node->groupName()].push_back(node);
    for (auto& [name, nodes] : groups)
    {
        // Ascending, so priority 1 comes before 2. The sort is not stable: nodes of equal priority
        // may come out in either order.
        std::sort(nodes.begin(), nodes.end(),
                  [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
    }
    return groups;
}

// Returns false in every case, so a caller can log, hand over the text and leave in one statement.
bool Fail(const std::string& message, std::string* error)
{
    engine::Log::Error(message);
    if (error != nullptr)
        *error = message;
    return false;
}

} // namespace

VQUnitTestNodeManager::VQUnitTestNodeManager() : VQUnitTestNodeManager(VQUnitTestRegistry::Entries()) {}

VQUnitTestNodeManager::VQUnitTestNodeManager(const std::vector<VQUnitTestRegistry::Entry>& entries)
{
    Collect(entries);
}

void VQUnitTestNodeManager::Collect(const std::vector<VQUnitTestRegistry::Entry>& entries)
{
    std::vector<Node> all;
    all.reserve(entries.size());
    for (const VQUnitTestRegistry::Entry& entry : entries)
    {
        // The run calls the method without a check, so an entry that has none must be dropped
        // here.
        if (entry.method == nullptr)
            continue;
        all.push_back(std::make_shared<VQUnitTestNodeInfo>(entry.className, entry.methodName, entry.method,
                                                           &entry.attribute));
    }
    std::sort(all.begin(), all.end(), ByGroup);
    std::vector<Node> edit;
    std::vector<Node> play;
    for (const Node& node : all)
        (node->unitTestType() == UnitTestType::PLAY_MODE ? play : edit).push_back(node);
    std::sort(edit.begin(), edit.end(), ByGroup);
    std::sort(play.begin(), play.end(), ByGroup);
    m_nodeInfoGroupEDIT = GroupNodes(edit);
    m_nodeInfoGroupPLAY = GroupNodes(play);
}

engine::Routine VQUnitTestNodeManager::RunAllMethodsEdit()
{
    if (!m_nodeInfoGroupEDIT)
        co_return;
    // References into the map live across the waits, so this manager must outlive the routine and
    // the map must not change meanwhile.
    for (const auto& [group, nodes] : *m_nodeInfoGroupEDIT)
    {
        for (const Node& node : nodes)
        {
            node->methodInfo()(node->callback());
            // The flag is tested before the first wait, so a test marked finished during its call
            // costs no frame. One that reports later holds back those after it.
            while (!node->onFinishedCallback())
                co_await engine::Wait::NextFrame();
        }
    }
}

std::string VQUnitTestNodeManager::SafeModeName(const std::string& modeType)
{
    std::string name;
    for (char c : modeType)
    {
        if (name.size() == MAX_MODE_LENGTH)
            break;
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        // Works byte by byte: "a/b.c" becomes "a_b_c", and a two-byte UTF-8 letter becomes two
        // underscores. Different texts can therefore share one name.
        name += safe ? c : '_';
    }
    return name;
}

std::filesystem::path VQUnitTestNodeManager::ResultFilePath(const std::string& modeType)
{
    return std::filesystem::path(engine::Application::persistentDataPath()) / RESULT_FOLDER /
           (std::string(RESULT_FILE_PREFIX) + SafeModeName(modeType) + ".json");
}

bool VQUnitTestNodeManager::SaveToJson(const GroupMap* dictionaryNodeInfo, const std::string& modeType,
                                       std::string* error)
{
    // Having nothing to save returns false without a log entry, and error is left untouched.
    if (dictionaryNodeInfo == nullptr || dictionaryNodeInfo->empty())
        return false;
    NodeList list;
    for (const auto& [group, nodes] : *dictionaryNodeInfo)
    {
        for (const Node& node : nodes)
            list.UnitTestInfo.push_back(
                {node->groupName(), node->testName(), node->priority(), node->outputCallback()});
    }
    if (list.UnitTestInfo.empty())
        return false;
    if (engine::Application::persistentDataPath().empty())
        return Fail("unit test results: no data dir to write them to", error);

    // The ordered type keeps the keys in the order written, where the plain one would sort them.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const TarvoUnitTestInfo& info : list.UnitTestInfo)
    {
        entries.push_back({{"GroupName", info.GroupName},
                           {"TestName", info.TestName},
                           {"Priority", info.Priority},
                           {"Result", info.Result}});
    }
    const nlohmann::ordered_json document = {{"UnitTestInfo", entries}};

    const std::filesystem::path path = ResultFilePath(modeType);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return Fail("unit test results: cannot create " + path.parent_path().string() + ": " + ec.message(),
                    error);
    // Written aside and renamed over the old file, so a failed write leaves
    // the previous results whole.
    std::filesystem::path temporary = path;
    // Same folder as the target, so the rename need not cross file systems.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(4);
        // Closing flushes what is still buffered, so a late write failure shows in the check
        // below.
        out.close();
        if (!out)
        {
            std::filesystem::remove(temporary, ec);
            return Fail("unit test results: cannot write " + temporary.string(), error);
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec)
    {
        std::filesystem::remove(temporary, ec);
        return Fail("unit test results: cannot replace " + path.string() + ": " + ec.message(), error);
    }
    return true;
}

} // namespace VQCore::UnitTest
