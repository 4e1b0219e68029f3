#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType
{
    LOG,
    WARNING,
    ERROR,
    // Per-frame detail: kept from standard error unless verbose.
    DEBUG,
};

struct LogEntry
{
    LogType type = LogType::LOG;
    std::string message;
    std::string context; // name of the context object, empty when none
};

// Plain diagnostic lines. By default they go to standard error; tests
// install a capture to assert on them.
class Log
{
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // A line for the one chasing a problem (per-frame detail); standard error
    // shows it only when verbose, captures always see it.
    static void Debug(std::string_view message, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Whether standard error shows debug lines; off by default.
    static void SetVerbose(bool verbose);
    static bool verbose();
};

// Collects every line logged while it lives (and still forwards nothing).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return m_entries; }
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
    Log::Sink m_previous;
};

} // namespace engine
