#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <string>
#include <typeinfo>

// Base of every scene-wide manager. The first instance of a type that comes
// alive registers itself and runs Init() once; a second live instance
// destroys its own object. A registered instance on a root object is kept
// across scene loads; one on a child object lives and dies with its scene and
// clears the registration when destroyed, so the next scene's copy registers.
//
// Derived types put their set-up in Init(); when they override Awake or
// OnDestroy they call the base version first.
template <typename T> class MonoSingleton : public engine::Behaviour
{
public:
    // The registered instance, else the first live one in the loaded scenes,
    // else a new object carrying one.
    static T* Instance()
    {
        if (T* registered = s_instance.Get())
            return registered;
        if (T* found = FindLive())
            return found;
        if (engine::World::TryCurrent() == nullptr)
            return nullptr;
        engine::GameObject* go = engine::GameObject::Create(TypeName());
        return go->AddComponent<T>();
    }

    static bool Exist() { return s_instance.Get() != nullptr; }

    void Awake() override
    {
        T* self = static_cast<T*>(this);
        if (T* registered = s_instance.Get(); registered != nullptr && registered != self)
        {
            engine::GameObject* go = gameObject();
            go->SetActive(false);
            engine::Object::Destroy(go);
            return;
        }
        if (s_instance.Get() == self)
            return;
        s_instance = self;
        if (transform()->parent() == nullptr)
            engine::Object::DontDestroyOnLoad(gameObject());
        Init();
    }

    void OnDestroy() override
    {
        if (s_instance.Unchecked() == static_cast<T*>(this))
            s_instance = nullptr;
    }

protected:
    virtual void Init() {}

private:
    static std::string TypeName()
    {
        std::string name = typeid(T).name();
        // Itanium names look like "N7Grondal8Gameplay5ThingE"; a readable
        // object name is enough here.
        std::string readable;
        for (size_t i = 0; i < name.size();)
        {
            if (name[i] >= '0' && name[i] <= '9')
            {
                size_t length = 0;
                while (i < name.size() && name[i] >= '0' && name[i] <= '9')
                    length = length * 10 + static_cast<size_t>(name[i++] - '0');
                readable = name.substr(i, length);
                i += length;
            }
            else
            {
                ++i;
            }
        }
        return "[" + (readable.empty() ? name : readable) + "]";
    }

    static T* FindLive()
    {
        engine::World* world = engine::World::TryCurrent();
        if (world == nullptr)
            return nullptr;
        T* found = nullptr;
        auto visit = [&](auto&& self, engine::GameObject* go) -> bool {
            if (!go->activeInHierarchy())
                return false;
            if (T* t = go->GetComponent<T>())
            {
                found = t;
                return true;
            }
            for (engine::Transform* child : go->transform()->children())
            {
                if (self(self, child->gameObject()))
                    return true;
            }
            return false;
        };
        engine::SceneManager& scenes = world->sceneManager();
        for (engine::GameObject* root : scenes.persistentScene()->GetRootGameObjects())
        {
            if (visit(visit, root))
                return found;
        }
        for (const auto& scene : scenes.scenes())
        {
            if (!scene->isLoaded())
                continue;
            for (engine::GameObject* root : scene->GetRootGameObjects())
            {
                if (visit(visit, root))
                    return found;
            }
        }
        return nullptr;
    }

    static inline engine::Ref<T> s_instance;
};
