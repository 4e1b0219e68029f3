#pragma once

#include <string>
#include <vector>

namespace VQGameplay {

// Display names for AI opponents, handed out one after another from a rotating position shared by
// a general list (455 built-in names) and a restricted list (271 built-in names: first names and
// gamer tags), so a name repeats only after its list was walked through. Main thread only.
//
// The shared position can stand beyond the restricted list's length after general draws, and a
// list can be emptied: a draw reads at the position modulo the list's size and wraps to 0 past the
// end; an empty list gives "" and leaves the position alone.
class RandomAINameManager
{
public:
    RandomAINameManager() = delete;

    static std::string GetRandomName();
    static std::string GetRandomNameRestricted();
    // newSeed > 0 first reseeds engine::Random (so the shuffle, and every later global draw, is
    // reproducible); then shuffles the general list, then the restricted one. The position stays.
    static void ShuffleList(int newSeed = -1);
    // Duplicates are kept.
    static void AddName(const std::string& name, bool includeRestricted = true);
    static void AddNames(const std::vector<std::string>& names, bool includeRestricted = true);
    static void ClearRestricted();
    static void ClearNonRestriced();

    // Back to the built-in lists in built-in order, position 0 (a fresh start).
    static void ResetToBuiltIn();
    static const std::vector<std::string>& nameList();
    static const std::vector<std::string>& nameListRestricted();
    static int currentIndex();
};

} // namespace VQGameplay
