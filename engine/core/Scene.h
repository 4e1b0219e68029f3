#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a list of root objects. Several instances of one scene
// name may exist at once (a stage reloading while its old copy unloads).
class Scene
{
public:
    Scene(std::string name, int handle, int buildIndex);

    const std::string& name() const { return m_name; }
    int handle() const { return m_handle; }
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded && !m_unloading; }
    bool isUnloading() const { return m_unloading; }
    // The scene that outlives scene loads.
    bool isPersistent() const { return m_persistent; }

    const std::vector<GameObject*>& GetRootGameObjects() const
    {
        Compact();
        return m_roots;
    }
    int rootCount() const { return static_cast<int>(m_roots.size() - m_removedFront); }

private:
    friend class SceneManager;
    friend class Object;
    friend class GameObject;
    friend class Transform;
    friend class World;

    void AddRoot(GameObject* root, int index = -1);
    void RemoveRoot(GameObject* root);
    // Drops the roots removed from the front since the last look.
    void Compact() const;

    std::string m_name;
    int m_handle = 0;
    int m_buildIndex = -1;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_persistent = false;
    // Roots in order; the first m_removedFront are already gone. An unload removes roots oldest
    // first, which this keeps linear.
    mutable std::vector<GameObject*> m_roots;
    mutable size_t m_removedFront = 0;
};

} // namespace engine
