/*
 * Builds many static leaves at once instead of inserting them singly. While the bulk flag is set,
 * createProxy only allocates and records proxies. EndStatics then gives each a leaf, builds a
 * balanced subtree, hangs it in the static tree and queries it with each moving object's box to
 * create the missing pairs. It also does by hand the list and counter updates that Bullet would
 * otherwise make.
 */
#include "engine/physics/Broadphase.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {

// Nodes as btDbvt makes them, so that it can free them when leaves leave.
btDbvtNode* NewNode(btDbvtNode* parent)
{
    // Bullet releases nodes with its aligned free, so the memory has to come from the matching
    // allocator.
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = parent;
    node->childs[0] = nullptr;
    // Bullet recognises a leaf by a null second child. The first child shares storage with data,
    // so a leaf's data must be set after this.
    node->childs[1] = nullptr;
    return node;
}

// Adds the pair of each overlapped new static and one moving object, as the broadphase would have
// when the static came in one at a time.
class PairWithMover : public btDbvt::ICollide
{
public:
    PairWithMover(btOverlappingPairCache& pairs, btBroadphaseProxy* mover, int& newPairs)
        : m_pairs(pairs), m_mover(mover), m_newPairs(newPairs)
    {}

    void Process(const btDbvtNode* leaf) override
    {
        auto* added = static_cast<btBroadphaseProxy*>(leaf->data);
        btBroadphaseProxy* a = added;
        btBroadphaseProxy* b = m_mover;
        // Lower address first, so a pair has the same order whichever side found it.
        if (a > b)
            std::swap(a, b);
        m_pairs.addOverlappingPair(a, b);
        ++m_newPairs;
    }

private:
    btOverlappingPairCache& m_pairs;
    btBroadphaseProxy* m_mover;
    int& m_newPairs;
};

} // namespace

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* dispatcher)
{
    if (!m_bulk)
    {
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    }
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    // The same counter numbers proxies on the normal path, so ids stay unique across both.
    proxy->m_uniqueId = ++m_gid;
    // No tree holds the proxy yet, and m_recorded keeps a raw pointer to it, so it must not be
    // moved or destroyed before EndStatics.
    proxy->leaf = nullptr;
    m_recorded.push_back(proxy);
    return proxy;
}

void Broadphase::EndStatics(const btCollisionWorld& world)
{
    // Cleared ahead of the early return, so that later proxies take the normal path even after an
    // empty batch.
    m_bulk = false;
    if (m_recorded.empty())
        return;
    std::vector<btDbvtNode*> leaves;
    leaves.reserve(m_recorded.size());
    for (btDbvtProxy* proxy : m_recorded)
    {
        btDbvtNode* leaf = NewNode(nullptr);
        leaf->volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
        leaf->data = proxy;
        proxy->leaf = leaf;
        // Straight into the static tree, at the head of its stage list.
        proxy->stage = STAGECOUNT;
        proxy->links[0] = nullptr;
        proxy->links[1] = m_stageRoots[STAGECOUNT];
        if (m_stageRoots[STAGECOUNT] != nullptr)
            m_stageRoots[STAGECOUNT]->links[0] = proxy;
        m_stageRoots[STAGECOUNT] = proxy;
        leaves.push_back(leaf);
    }
    btDbvtNode* added = Build(leaves, 0, leaves.size());
    btDbvt& fixed = m_sets[FIXED_SET];
    if (fixed.m_root == nullptr)
    {
        fixed.m_root = added;
    }
    else
    {
        // A new root joins the old tree and the batch without touching either inside; the price is
        // one more level above both.
        btDbvtNode* root = NewNode(nullptr);
        root->childs[0] = fixed.m_root;
        root->childs[1] = added;
        Merge(fixed.m_root->volume, added->volume, root->volume);
        fixed.m_root->parent = root;
        added->parent = root;
        fixed.m_root = root;
    }
    // The leaves bypassed the tree's own insert, so its count must be raised here.
    fixed.m_leaves += static_cast<int>(m_recorded.size());
    m_fixedleft = fixed.m_leaves;
    m_needcleanup = true;
    m_recorded.clear();

    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
    {
        btCollisionObject* object = objects[i];
        btBroadphaseProxy* mover = object->getBroadphaseHandle();
        // Static objects need no pairs among themselves, and an object without a handle has no box
        // to test.
        if (object->isStaticObject() || mover == nullptr)
            continue;
        PairWithMover pair(*m_paircache, mover, m_newpairs);
        // Starting at the batch's subtree instead of the root leaves out older statics.
        fixed.collideTV(added, btDbvtVolume::FromMM(mover->m_aabbMin, mover->m_aabbMax), pair);
    }
}

// Reorders leaves within [begin, end), which must not be empty. Five leaves split into 2 and 3, so
// depth grows with the logarithm of the count.
btDbvtNode* Broadphase::Build(std::vector<btDbvtNode*>& leaves, size_t begin, size_t end)
{
    if (end - begin == 1)
        return leaves[begin];
    // Split at the median along the widest spread of the centres; equal centres split by count.
    btVector3 lo = leaves[begin]->volume.Center();
    btVector3 hi = lo;
    for (size_t i = begin + 1; i < end; ++i)
    {
        lo.setMin(leaves[i]->volume.Center());
        hi.setMax(leaves[i]->volume.Center());
    }
    const int axis = (hi - lo).maxAxis();
    const size_t middle = begin + (end - begin) / 2;
    // Partitions around the median without a full sort, which takes linear time on average per
    // level.
    std::nth_element(leaves.begin() + static_cast<std::ptrdiff_t>(begin),
                     leaves.begin() + static_cast<std::ptrdiff_t>(middle),
                     leaves.begin() + static_cast<std::ptrdiff_t>(end),
                     [axis](const btDbvtNode* a, const btDbvtNode* b) {
                         return a->volume.Center()[axis] < b->volume.Center()[axis];
                     });
    btDbvtNode* node = NewNode(nullptr);
    node->childs[0] = Build(leaves, begin, middle);
    node->childs[1] = Build(leaves, middle, end);
    // The topmost node's parent stays null; EndStatics sets it if it joins an existing tree.
    node->childs[0]->parent = node;
    node->childs[1]->parent = node;
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

} // namespace engine
