#pragma once

#include <vector>

namespace VQGameplay {

// Implemented by a game's results-area component: shows the field, then the player.
template <class T> class ITournamentResultsArea
{
public:
    virtual ~ITournamentResultsArea() = default;
    virtual void HandleNonPlayerObjects(const std::vector<T>& objects) = 0;
    virtual void HandlePlayerObject(const T& player) = 0;
};

} // namespace VQGameplay
