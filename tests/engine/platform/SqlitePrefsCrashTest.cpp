#include "engine/platform/SqlitePrefs.h"

#include "engine/platform/TempDataDir.h"
#include "support/KilledSaver.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace engine;

namespace {

constexpr int KEYS = 300;

std::string KeyName(int i)
{
    return "key" + std::to_string(i);
}

// A string that differs per generation and carries bytes a text path would mangle.
std::string Payload(int generation)
{
    return "generation " + std::to_string(generation) + std::string("\0\xff", 2) +
           std::string(generation % 97, 'p');
}

// Writes generation after generation until killed, reporting each one saved on the pipe.
[[noreturn]] void SaveGenerationsForever(const std::string& dir, int reportFd)
{
    try
    {
        auto prefs = SqlitePrefs::Open(dir);
        for (int generation = prefs->GetInt(KeyName(0), 0) + 1;; ++generation)
        {
            // Now and then the generation starts from an empty storage, so clears get killed too.
            if (generation % 5 == 0)
            {
                prefs->DeleteAll();
            }
            for (int i = 0; i < KEYS; ++i)
            {
                prefs->SetInt(KeyName(i), generation);
            }
            prefs->SetFloat("float", static_cast<float>(generation) * 0.5f);
            prefs->SetString("string", Payload(generation));
            if (!prefs->Save(nullptr))
            {
                ::_exit(3);
            }
            (void)!::write(reportFd, &generation, sizeof generation);
        }
    } catch (...)
    {
        ::_exit(2);
    }
}

// The generation every entry in the dir belongs to; fails the test on a mixture.
int CheckOneGeneration(const std::string& dir)
{
    auto prefs = SqlitePrefs::Open(dir);
    if (prefs->Keys().empty())
    {
        return 0;
    }
    const int generation = prefs->GetInt(KeyName(0), -1);
    EXPECT_EQ(prefs->Keys().size(), static_cast<size_t>(KEYS + 2));
    int others = 0;
    for (int i = 0; i < KEYS; ++i)
    {
        others += prefs->GetInt(KeyName(i), -1) != generation;
    }
    EXPECT_EQ(others, 0) << "keys not of generation " << generation;
    EXPECT_EQ(prefs->GetFloat("float", -1.0f), static_cast<float>(generation) * 0.5f);
    EXPECT_EQ(prefs->GetString("string", ""), Payload(generation));
    return generation;
}

} // namespace

TEST(SqlitePrefsCrash, AKilledSaverLeavesExactlyOneWholeGeneration)
{
    TempDataDir dir;
    KillSaverAtRandomMoments(
        40, 20240611u, 8000, [&](int reportFd) { SaveGenerationsForever(dir.path(), reportFd); },
        [&] { return CheckOneGeneration(dir.path()); });
}
