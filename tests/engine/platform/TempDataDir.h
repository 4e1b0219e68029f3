#pragma once

#include "support/TempDir.h"

#include <string>

// A fresh data dir for a test, removed with everything in it when the test ends; its path as text,
// the way the storage takes it.
class TempDataDir : public TempDir
{
public:
    TempDataDir() : TempDir("grondal-prefs"), m_text(TempDir::path().string()) {}

    const std::string& path() const { return m_text; }
    std::string file(const std::string& name) const { return (TempDir::path() / name).string(); }

private:
    std::string m_text;
};
