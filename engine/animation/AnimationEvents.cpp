/*
 * Keeps a table from event names to the component types that handle them, and calls those handlers
 * when an event is sent. AddEntry, reached through the Register templates, fills the table with at
 * most one entry per name and type. Send looks the name up once, then lets Choose pick one entry
 * or none for each component.
 */
#include "engine/animation/AnimationEvents.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// One registered handler: `accepts` tests by dynamic_cast whether a component is of the type or
// derived from it, and `call` makes the same cast without a test, so it may run only on a
// component that fits.
struct Entry
{
    std::type_index type;
    bool (*accepts)(const Component*);
    AnimationEvents::Call call;
};

// Function-local, so registrations from static initialisers in any order are safe.
std::unordered_map<std::string, std::vector<Entry>>& Table()
{
    static std::unordered_map<std::string, std::vector<Entry>> s_table;
    return s_table;
}

// The entry of the component's own type if there is one, else the first
// registered base that accepts it.
const Entry* Choose(const std::vector<Entry>& entries, const Component& component)
{
    const std::type_index exact(typeid(component));
    const Entry* fallback = nullptr;
    for (const Entry& entry : entries)
    {
        // An exact match wins even when a base was registered earlier and is already held as the
        // fallback.
        if (entry.type == exact)
            return &entry;
        if (fallback == nullptr && entry.accepts(&component))
            fallback = &entry;
    }
    return fallback;
}

} // namespace

bool AnimationEvents::AddEntry(std::string_view name, const std::type_info& type,
                               bool (*accepts)(const Component*), Call call)
{
    std::vector<Entry>& entries = Table()[std::string(name)];
    for (const Entry& entry : entries)
    {
        if (entry.type == std::type_index(type))
        {
            Log::Error("Animation event \"" + std::string(name) + "\" is already registered for " +
                       TypeRegistry::DisplayName(type));
            return false;
        }
    }
    entries.push_back(Entry{std::type_index(type), accepts, std::move(call)});
    return true;
}

bool AnimationEvents::IsRegistered(std::string_view name)
{
    // AddEntry creates a name's list only to put an entry in it, so a present key means at least
    // one handler.
    return Table().count(std::string(name)) != 0;
}

int AnimationEvents::Send(GameObject& target, const AnimationEvent& event)
{
    const auto it = Table().find(event.functionName);
    // An event name that nobody registered is not an error and leaves no log line.
    if (it == Table().end())
        return 0;
    // Calls may add or remove components: walk a snapshot of live handles.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(target.components().size());
    for (Component* component : target.components())
        snapshot.emplace_back(component);
    int calls = 0;
    for (const Ref<Component>& ref : snapshot)
    {
        Component* component = ref.Get();
        // Tested right before each call, not while the snapshot is taken, because an earlier
        // handler may have changed the state of a later component.
        if (component == nullptr || !component->isActiveAndEnabled() || component->isDestroyRequested())
            continue;
        if (const Entry* entry = Choose(it->second, *component))
        {
            entry->call(component, event);
            ++calls;
        }
    }
    return calls;
}

} // namespace engine
