#pragma once

namespace VQGameplay {

// Maps any level number onto a list of levelCount entries: levels past the list repeat its last
// `buffer` entries (the whole list when buffer is 0 or less). With 10 levels and a buffer of 3,
// levels 10, 11, 12, 13 map to 7, 8, 9, 7. -1 for a negative level or an empty list.
inline int LoopedLevel(int levelIndex, int levelCount, int buffer)
{
    if (levelIndex < 0 || levelCount <= 0)
    {
        return -1;
    }
    if (buffer <= 0 || buffer > levelCount)
    {
        buffer = levelCount;
    }
    if (levelIndex < levelCount)
    {
        return levelIndex;
    }
    return levelCount - buffer + (levelIndex - levelCount) % buffer;
}

} // namespace VQGameplay
