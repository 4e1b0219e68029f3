/*
 * Checks which objects the collector turns into outline requests and what a request holds. The
 * tests fill a world with objects, let the collector append to a vector and compare what comes
 * out. The world has to exist before the objects, because GameObject::Create takes no world and
 * yet the collector finds them there.
 */
#include "template/common/OutlineCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "template/common/MeshOutline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using Request = engine::gl::GlRenderBackend::OutlineRequest;
using VQGameplay::MeshOutline;
using VQGameplay::OutlineCollector;

namespace {

std::vector<std::string> CollectedNames(engine::World& world)
{
    std::vector<Request> requests;
    OutlineCollector::Collect(world, requests);
    std::vector<std::string> names;
    for (const Request& request : requests)
        names.push_back(request.object->name());
    return names;
}

TEST(OutlineCollector, CollectsEnabledOutlinesOnActiveObjectsOnly)
{
    engine::World world;
    GameObject::Create("Plain");
    GameObject::Create("Lit")->AddComponent<MeshOutline>();
    GameObject::Create("Switched off")->AddComponent<MeshOutline>()->SetEnabled(false);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<MeshOutline>();
    // Here the object's own switch is off, while its component stays enabled.
    hidden->SetActive(false);
    GameObject* parent = GameObject::Create("Parent");
    GameObject::Create("Child of a hidden parent", parent->transform())->AddComponent<MeshOutline>();
    // The child's own switch is untouched, so leaving it out means the state of its parent counts
    // too.
    parent->SetActive(false);
    GameObject* holder = GameObject::Create("Holder");
    GameObject::Create("Held", holder->transform())->AddComponent<MeshOutline>();
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<MeshOutline>();
    engine::Object::DontDestroyOnLoad(kept);

    // The vectors compare by order as well as content. Held shows that an active parent does no
    // harm, Kept that a persistent object is still found.
    EXPECT_EQ((std::vector<std::string>{"Lit", "Held", "Kept"}), CollectedNames(world));
}

TEST(OutlineCollector, ARequestCarriesTheComponentsColourAndWidth)
{
    engine::World world;
    auto* outline = GameObject::Create("Prop")->AddComponent<MeshOutline>();
    outline->SetOutlineColor(engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    outline->SetOutlineWidth(0.2f);
    std::vector<Request> requests;
    // The provider is already bound to the world and takes just the output vector.
    OutlineCollector::ProviderFor(world)(requests);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(outline->gameObject(), requests[0].object);
    EXPECT_FLOAT_EQ(0.5f, requests[0].color.g);
    EXPECT_FLOAT_EQ(0.2f, requests[0].width);
}

} // namespace
