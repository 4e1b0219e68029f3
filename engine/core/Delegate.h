/*
 * Stores callbacks as type-erased entries in a shared list that is replaced, not edited. MakeEntry
 * packs a receiver and method into raw bytes beside a thunk that knows their types, and Call runs
 * either that thunk or a stored callable. Delegate swaps its list with a plain assignment, so
 * threads sharing one need their own locking; Event reuses the same entry helpers but publishes by
 * compare-and-swap. Entries hold raw receiver pointers and keep no receiver alive, so a receiver
 * must be removed before it dies.
 */
#pragma once

#include "engine/core/AtomicSharedPtr.h"

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// A multicast callback list. A callback is identified by its receiver and
// method, so the same pair can be removed again: adding twice runs twice,
// removing takes out the most recently added match. The list is copied on
// write, so a raise walks a snapshot: callbacks that add or remove during it
// change the next raise, not this one, and raising allocates nothing.
template <typename... Args> class Delegate
{
public:
    Delegate() = default;
    // Copies share one list until either side changes; that side then points to a new list and the
    // other is unaffected.
    Delegate(const Delegate& other) : m_list(other.m_list) {}
    Delegate& operator=(const Delegate& other)
    {
        m_list = other.m_list;
        return *this;
    }

    template <typename T> void Add(T* receiver, void (T::*method)(Args...))
    {
        Append(MakeEntry(receiver, method));
    }
    template <typename T> bool Remove(T* receiver, void (T::*method)(Args...))
    {
        return RemoveMatch(MakeEntry(receiver, method));
    }
    void Add(void (*function)(Args...)) { Append(MakeEntry(function)); }
    bool Remove(void (*function)(Args...)) { return RemoveMatch(MakeEntry(function)); }
    // A callable owned by `owner`; removed with RemoveAll(owner).
    void Add(const void* owner, std::function<void(Args...)> callable)
    {
        // The thunk stays null for these entries, which is why Call has to test the callable
        // first.
        Entry entry;
        entry.receiver = owner;
        // Held through a shared pointer, so copying the list on each change does not copy the
        // callable, and its captured state is common to all snapshots.
        entry.callable = std::make_shared<std::function<void(Args...)>>(std::move(callable));
        Append(std::move(entry));
    }
    // Matches on the receiver alone, so it drops the owner's method entries as well as its
    // callables. Plain functions have a null receiver and go only when owner is null.
    void RemoveAll(const void* owner)
    {
        if (!m_list)
            return;
        auto next = std::make_shared<List>();
        for (const Entry& e : *m_list)
        {
            if (e.receiver != owner)
                next->push_back(e);
        }
        Publish(std::move(next));
    }
    void Clear() { m_list.reset(); }

    // RemoveAll can leave a list that exists but has no entries, so a null test alone is not
    // enough.
    bool empty() const { return !m_list || m_list->empty(); }
    size_t size() const { return m_list ? m_list->size() : 0; }

    void Invoke(Args... args) const
    {
        // This reference keeps the list alive even if a callback clears or changes the delegate
        // during the walk.
        std::shared_ptr<const List> snapshot = m_list;
        if (!snapshot)
            return;
        for (const Entry& e : *snapshot)
        {
            // The arguments are passed on without moving them, so one callback cannot use up a
            // by-value argument before the next receives it.
            Call(e, args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Internals shared with Event.
    struct Entry
    {
        const void* receiver = nullptr;
        void (*thunk)(const Entry&, Args...) = nullptr;
        // Zero-filled so that bytes a shorter pointer leaves unused still compare equal in SameAs.
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        std::shared_ptr<std::function<void(Args...)>> callable;

        bool SameAs(const Entry& other) const
        {
            // The thunk takes part because the method bytes only have meaning for the type that
            // wrote them. Entries with a callable match nothing, not even themselves, since a
            // std::function cannot be compared.
            return receiver == other.receiver && thunk == other.thunk && callable == nullptr &&
                   other.callable == nullptr && std::memcmp(method, other.method, sizeof(method)) == 0;
        }
    };
    using List = std::vector<Entry>;

    template <typename T> static Entry MakeEntry(T* receiver, void (T::*method)(Args...))
    {
        using Method = void (T::*)(Args...);
        // Some ABIs use larger member pointers for certain kinds of inheritance; copying one would
        // overrun the method buffer.
        static_assert(sizeof(Method) <= sizeof(Entry::method), "member function pointer too large");
        Entry entry;
        entry.receiver = receiver;
        std::memcpy(entry.method, &method, sizeof(Method));
        // The lambda captures nothing, so it converts to a plain function pointer; T is fixed by
        // the template instance, which lets the cast restore the receiver's type.
        entry.thunk = [](const Entry& e, Args... args) {
            Method m;
            std::memcpy(&m, e.method, sizeof(Method));
            (static_cast<T*>(const_cast<void*>(e.receiver))->*m)(args...);
        };
        return entry;
    }
    static Entry MakeEntry(void (*function)(Args...))
    {
        using Function = void (*)(Args...);
        Entry entry;
        std::memcpy(entry.method, &function, sizeof(Function));
        entry.thunk = [](const Entry& e, Args... args) {
            Function f;
            std::memcpy(&f, e.method, sizeof(Function));
            f(args...);
        };
        return entry;
    }
    static void Call(const Entry& e, Args... args)
    {
        if (e.callable)
            (*e.callable)(args...);
        else
            e.thunk(e, args...);
    }
    // Builds a new list and leaves the input untouched, as snapshots may still be walking it. A
    // null input counts as empty.
    static std::shared_ptr<List> Appended(const std::shared_ptr<const List>& list, Entry entry)
    {
        auto next = list ? std::make_shared<List>(*list) : std::make_shared<List>();
        next->push_back(std::move(entry));
        return next;
    }
    // Null when nothing matched.
    static std::shared_ptr<List> Removed(const std::shared_ptr<const List>& list, const Entry& match)
    {
        if (!list)
            return nullptr;
        // Walks backwards so the latest match goes first. Removing A from [A, B, A] starts with i
        // = 3, decrements to 2, matches there and leaves [A, B].
        for (size_t i = list->size(); i-- > 0;)
        {
            if ((*list)[i].SameAs(match))
            {
                auto next = std::make_shared<List>(*list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                return next;
            }
        }
        return nullptr;
    }

private:
    void Append(Entry entry) { m_list = Appended(m_list, std::move(entry)); }
    bool RemoveMatch(const Entry& match)
    {
        auto next = Removed(m_list, match);
        if (!next)
            return false;
        Publish(std::move(next));
        return true;
    }
    void Publish(std::shared_ptr<List> next) { m_list = std::move(next); }

    std::shared_ptr<const List> m_list;
};

// A callback list that only its owner can raise; others subscribe and
// unsubscribe. Subscription changes are atomic (read, combine,
// compare-and-swap, retry).
template <typename Owner, typename... Args> class Event
{
    using D = Delegate<Args...>;
    using List = typename D::List;

public:
    template <typename T> void Subscribe(T* receiver, void (T::*method)(Args...))
    {
        Update([&](const std::shared_ptr<const List>& l) {
            return D::Appended(l, D::MakeEntry(receiver, method));
        });
    }
    template <typename T> void Unsubscribe(T* receiver, void (T::*method)(Args...))
    {
        Update([&](const std::shared_ptr<const List>& l) {
            return D::Removed(l, D::MakeEntry(receiver, method));
        });
    }
    void Subscribe(void (*function)(Args...))
    {
        Update([&](const std::shared_ptr<const List>& l) { return D::Appended(l, D::MakeEntry(function)); });
    }
    void Unsubscribe(void (*function)(Args...))
    {
        Update([&](const std::shared_ptr<const List>& l) { return D::Removed(l, D::MakeEntry(function)); });
    }
    bool empty() const
    {
        auto l = m_list.load();
        return !l || l->empty();
    }
    size_t size() const
    {
        auto l = m_list.load();
        return l ? l->size() : 0;
    }

private:
    friend Owner;

    void Raise(Args... args) const
    {
        // Loaded once, so subscription changes made by callbacks or other threads affect later
        // raises only.
        std::shared_ptr<const List> snapshot = m_list.load();
        if (!snapshot)
            return;
        for (const auto& e : *snapshot)
        {
            D::Call(e, args...);
        }
    }
    void Clear() { m_list.store(nullptr); }

    // The combine function may run several times before one result is published, so it must only
    // build a new list from its argument and have no other effect.
    template <typename F> void Update(F combine)
    {
        std::shared_ptr<const List> current = m_list.load();
        for (;;)
        {
            std::shared_ptr<List> next = combine(current);
            // Null from Removed means there is nothing to unsubscribe, so the shared list is left
            // as it is.
            if (!next)
                return;
            std::shared_ptr<const List> desired = std::move(next);
            // A failed exchange has to refresh current with the stored list, so the next pass
            // combines with the other thread's change instead of overwriting it.
            if (m_list.compare_exchange_weak(current, desired))
                return;
        }
    }

    AtomicSharedPtr<const List> m_list;
};

} // namespace engine
