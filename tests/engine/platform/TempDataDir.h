#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh data dir under the system temp dir, removed with everything in it when the test ends.
class TempDataDir
{
public:
    TempDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "grondal-prefs-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDataDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const
    {
        return (std::filesystem::path(m_path) / name).string();
    }

private:
    std::string m_path;
};
