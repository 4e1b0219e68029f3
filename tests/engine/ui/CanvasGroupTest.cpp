/*
 * Checks how a CanvasGroup limits its alpha and how nested groups combine for an object below
 * them. The static queries start from a leaf without a group of its own and take in the groups
 * above it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Declaration order matters: the world must exist before the objects, and each parent before its
// child.
struct Groups
{
    World world;
    GameObject* outer = GameObject::Create("outer");
    GameObject* inner = GameObject::Create("inner", outer->transform());
    GameObject* leaf = GameObject::Create("leaf", inner->transform());
    CanvasGroup* outerGroup = outer->AddComponent<CanvasGroup>();
    CanvasGroup* innerGroup = inner->AddComponent<CanvasGroup>();
};

} // namespace

TEST(CanvasGroup, AlphaIsClampedAndIgnoresNaN)
{
    World world;
    auto* group = GameObject::Create("g")->AddComponent<CanvasGroup>();
    group->SetAlpha(1.5f);
    EXPECT_EQ(1.0f, group->alpha());
    group->SetAlpha(-1.0f);
    EXPECT_EQ(0.0f, group->alpha());
    group->SetAlpha(0.25f);
    // NaN fails every ordered comparison, so ordinary clamping may let it through. The previous
    // 0.25 must survive.
    group->SetAlpha(std::nanf(""));
    EXPECT_EQ(0.25f, group->alpha());
}

TEST(CanvasGroup, NestedGroupsCombineUntilOneIgnoresItsParents)
{
    Groups g;
    g.outerGroup->SetAlpha(0.5f);
    g.innerGroup->SetAlpha(0.5f);
    g.outerGroup->SetInteractable(false);
    g.outerGroup->SetBlocksRaycasts(false);
    EXPECT_FLOAT_EQ(0.25f, CanvasGroup::EffectiveAlpha(g.leaf));
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(g.leaf));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(g.leaf));

    // Cuts off the outer group: alpha rises from 0.5 × 0.5 to 0.5, and its two refusals no longer
    // reach the leaf.
    g.innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(0.5f, CanvasGroup::EffectiveAlpha(g.leaf));
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(g.leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(g.leaf));

    // A disabled group has no say, and neither does one on an inactive object.
    g.innerGroup->SetIgnoreParentGroups(false);
    g.outerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(0.5f, CanvasGroup::EffectiveAlpha(g.leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(g.leaf));
}
