/*
 * Tracks the counted soldiers and reports a cleared stage when a removal finds none left. Soldiers
 * add themselves in Start, leave through RemoveEnemy when they die and through Forget when they
 * are destroyed. m_restartRequested blocks repeated reports until AddEnemy, OnEnemyCreated or Init
 * resets it.
 */
#include "game/enemies/EnemyManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameManager.h"

#include <algorithm>

namespace Grondal::Gameplay {

void EnemyManager::Init()
{
    m_enemies.clear();
    m_restartRequested = false;
}

void EnemyManager::AddEnemy(Enemy* enemy)
{
    if (enemy == nullptr)
        return;
    DropDestroyed();
    m_restartRequested = false;
    if (std::find(m_enemies.begin(), m_enemies.end(), enemy) == m_enemies.end())
        m_enemies.emplace_back(enemy);
}

void EnemyManager::RemoveEnemy(Enemy* enemy)
{
    // Destroyed soldiers must go first, or their leftover entries would keep the list from
    // counting as empty.
    DropDestroyed();
    if (enemy != nullptr)
    {
        auto it = std::find(m_enemies.begin(), m_enemies.end(), enemy);
        if (it != m_enemies.end())
            m_enemies.erase(it);
    }
    // With two soldiers, the first removal stops here because one is left, the second reports, and
    // a repeated hit stops on the flag. A soldier that was not in the list still reaches this
    // check.
    if (!m_enemies.empty() || m_restartRequested)
        return;
    // Set before the call: the restart may run removals of its own.
    m_restartRequested = true;
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->StageCleared();
    else
        engine::Log::Warning("Every soldier is down but there is no game manager to restart the stage", this);
}

void EnemyManager::OnEnemyCreated(Enemy* enemy)
{
    m_restartRequested = false;
}

void EnemyManager::Forget(Enemy* enemy)
{
    // Compares the stored pointer unchecked, so the entry is found even if the Ref no longer
    // resolves during destruction.
    auto it = std::find_if(m_enemies.begin(), m_enemies.end(),
                           [enemy](const engine::Ref<Enemy>& ref) { return ref.Unchecked() == enemy; });
    if (it != m_enemies.end())
        m_enemies.erase(it);
}

const std::vector<engine::Ref<Enemy>>& EnemyManager::Enemies()
{
    DropDestroyed();
    // This is the live list: a caller that may kill soldiers while looping over it should loop
    // over a copy.
    return m_enemies;
}

void EnemyManager::DropDestroyed()
{
    // Soldiers of an unloaded stage leave without a restart.
    std::erase_if(m_enemies, [](const engine::Ref<Enemy>& ref) { return ref.Get() == nullptr; });
}

void EnemyManager::Reflect(engine::TypeBuilder<EnemyManager>& type)
{
    type.Base<engine::Behaviour>();
}

} // namespace Grondal::Gameplay

ENGINE_REGISTER_COMPONENT(Grondal::Gameplay::EnemyManager);
