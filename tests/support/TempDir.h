#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory under the system temp dir, unique to this process, removed with everything in it
// when it goes. Tests run in parallel processes, so fixed names would race.
class TempDir
{
public:
    explicit TempDir(const std::string& prefix = "grondal-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
