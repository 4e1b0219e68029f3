/*
 * Turns each log call into an entry and hands it to one process-wide sink, or to standard error
 * when none is set. The level helpers all pass through Write, which also finds the context name.
 * LogCapture is a sink for as long as it lives and puts the previous one back, so nested captures
 * must end in reverse order. The sink and the verbose flag are shared without locking.
 */
#include "engine/core/Log.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include "engine/core/Object.h"

#include <cstdio>

namespace engine {

namespace {

Log::Sink& CurrentSink()
{
    // Created on first use, so logging also works while other statics are still being initialized.
    static Log::Sink s_sink;
    return s_sink;
}

bool s_verbose = false;

void WriteToStderr(const LogEntry& entry)
{
    // The filter sits here and not in Write, so an installed sink still receives debug lines.
    if (entry.type == LogType::DEBUG && !s_verbose)
        return;
    const char* prefix = entry.type == LogType::ERROR     ? "error: "
                         : entry.type == LogType::WARNING ? "warning: "
                                                          : "";
    if (entry.context.empty())
    {
        std::fprintf(stderr, "%s%s\n", prefix, entry.message.c_str());
    }
    else
    {
        std::fprintf(stderr, "%s%s [%s]\n", prefix, entry.message.c_str(), entry.context.c_str());
    }
}

} // namespace

void Log::Info(std::string_view message, const Object* context)
{
    Write(LogType::LOG, message, context);
}
void Log::Warning(std::string_view message, const Object* context)
{
    Write(LogType::WARNING, message, context);
}
void Log::Error(std::string_view message, const Object* context)
{
    Write(LogType::ERROR, message, context);
}

void Log::Debug(std::string_view message, const Object* context)
{
    Write(LogType::DEBUG, message, context);
}

void Log::SetVerbose(bool verbose)
{
    s_verbose = verbose;
}

bool Log::verbose()
{
    return s_verbose;
}

void Log::Write(LogType type, std::string_view message, const Object* context)
{
    LogEntry entry;
    entry.type = type;
    entry.message = std::string(message);
    if (context != nullptr)
    {
        // A component speaks for its object.
        const auto* component = dynamic_cast<const Component*>(context);
        // A component that is not attached yet has no owner and falls back to its own name.
        const GameObject* owner = component != nullptr ? component->gameObject() : nullptr;
        entry.context = owner != nullptr ? owner->name() : context->name();
    }
    const Sink& sink = CurrentSink();
    if (sink)
    {
        sink(entry);
    }
    else
    {
        WriteToStderr(entry);
    }
}

Log::Sink Log::SetSink(Sink sink)
{
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture()
{
    // The sink keeps a pointer to this capture, so the capture must stay at one address while
    // installed.
    m_previous = Log::SetSink([this](const LogEntry& entry) { m_entries.push_back(entry); });
}

LogCapture::~LogCapture()
{
    Log::SetSink(std::move(m_previous));
}

bool LogCapture::Contains(std::string_view text) const
{
    return Count(text) > 0;
}

size_t LogCapture::Count(std::string_view text) const
{
    // Counts lines, not occurrences: "an" in "banana" adds one. An empty text matches every line.
    size_t count = 0;
    for (const LogEntry& entry : m_entries)
    {
        if (entry.message.find(text) != std::string::npos)
        {
            ++count;
        }
    }
    return count;
}

} // namespace engine
