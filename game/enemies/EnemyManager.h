#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "services/MonoSingleton.h"

#include <vector>

namespace Grondal::Gameplay {

class Enemy;

// The registry of the stage's living counted soldiers. When a removal leaves
// it empty the stage is cleared: it restarts, or the game shows the
// level-complete screen (GameManager::StageCleared).
//
// One emptied registry clears the stage once: after it has reported the
// clear, further removals that find it empty (a soldier struck again
// before its collider goes off, a neighbour already dead, an idle soldier
// killed afterwards) ask for nothing until a new soldier comes alive, which
// is the reloaded stage arriving.
class EnemyManager : public MonoSingleton<EnemyManager>
{
public:
    // Appends the soldier unless it is already there. A restart asked for
    // earlier no longer holds back the next one.
    void AddEnemy(Enemy* enemy);
    // Removes the soldier if present; then, if the registry is empty, clears
    // the stage (once per emptied registry).
    void RemoveEnemy(Enemy* enemy);

    // A soldier came alive (registered or not): a new fight, so a later
    // emptied registry restarts again.
    void OnEnemyCreated(Enemy* enemy);
    // A soldier is going away with its scene: it leaves the registry without
    // any restart.
    void Forget(Enemy* enemy);

    // The living counted soldiers, each once, in registration order.
    const std::vector<engine::Ref<Enemy>>& Enemies();
    bool restartRequested() const { return m_restartRequested; }

    static void Reflect(engine::TypeBuilder<EnemyManager>& type);

protected:
    void Init() override;

private:
    void DropDestroyed();

    std::vector<engine::Ref<Enemy>> m_enemies;
    bool m_restartRequested = false;
};

} // namespace Grondal::Gameplay
