#pragma once

#include "engine/core/Behaviour.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace coretest {

// Every lifecycle call of the recorders that share it, as "label.Callback".
using CallLog = std::vector<std::string>;

// A behaviour that writes each callback to a shared log and then runs an
// optional hook, so a test can act from inside any callback.
class Recorder : public engine::Behaviour
{
public:
    Recorder(CallLog* log, std::string label) : m_log(log), m_label(std::move(label)) {}

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    // Runs after the callback of that name was logged.
    std::function<void(std::string_view callback)> m_hook;

private:
    void Record(const char* callback)
    {
        m_log->push_back(m_label + "." + callback);
        if (m_hook)
        {
            m_hook(callback);
        }
    }

    CallLog* m_log = nullptr;
    std::string m_label;
};

inline size_t Count(const CallLog& log, std::string_view entry)
{
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

// The entries that end with ".<callback>", in order.
inline CallLog Only(const CallLog& log, std::string_view callback)
{
    CallLog out;
    const std::string suffix = "." + std::string(callback);
    for (const std::string& entry : log)
    {
        if (entry.size() > suffix.size() &&
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
        {
            out.push_back(entry);
        }
    }
    return out;
}

} // namespace coretest
