/*
 * Makes a chosen row write or the commit of the next save fail. The object installs itself as the
 * wrapped storage's save hook; Save passes through to that storage, which calls BeforeWrite and
 * BeforeCommit back, and a false answer there fails the step. The hook is a raw pointer to this
 * object, so the destructor detaches it, as others may still share the storage.
 */
#include "support/FaultyPrefs.h"

#include <stdexcept>

namespace engine {

FaultyPrefs::FaultyPrefs(std::shared_ptr<PrefsStorage> inner) : m_inner(std::move(inner))
{
    if (!m_inner || !m_inner->SetSaveHook(this))
    {
        throw std::invalid_argument("FaultyPrefs needs a storage that reports its save steps");
    }
}

FaultyPrefs::~FaultyPrefs()
{
    m_inner->SetSaveHook(nullptr);
}

void FaultyPrefs::FailWriteAt(int k)
{
    m_failWriteAt = k;
}

void FaultyPrefs::FailNextCommit()
{
    m_failCommit = true;
}

bool FaultyPrefs::Save(std::string* error)
{
    ++m_saves;
    // Reset first, so a save that writes no rows reports 0 and not the previous save's count.
    m_lastWrites = 0;
    const bool ok = m_inner->Save(error);
    // Disarmed after the inner save, whose hook calls read these fields.
    m_failWriteAt = 0;
    m_failCommit = false;
    if (!ok)
    {
        ++m_failedSaves;
    }
    return ok;
}

bool FaultyPrefs::BeforeWrite(int index, std::string* error)
{
    m_lastWrites = index;
    if (index == m_failWriteAt)
    {
        if (error)
        {
            *error = "injected fault: row write " + std::to_string(index) + " failed";
        }
        return false;
    }
    return true;
}

bool FaultyPrefs::BeforeCommit(std::string* error)
{
    if (m_failCommit)
    {
        if (error)
        {
            *error = "injected fault: commit failed";
        }
        return false;
    }
    return true;
}

} // namespace engine
