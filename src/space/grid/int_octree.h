#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <vector>

#include "space/grid/int_bounds.h"

namespace diorama {

/// Objects by the boxes that they occupy, within a cube that never grows. A box outside the cube is
/// stored, but only found by a query that also meets the cube. Empty axes of a box count as one
/// unit long. Queries allocate nothing; what they return is good until the tree changes.
template <class T>
class IntOctree {
public:
    struct OctreeObject {
        T Obj;
        IntBounds Bounds;
    };

    /// A leaf splits when it would hold more than this.
    static constexpr int NUM_OBJECTS_ALLOWED_MAX = 15;
    /// A subtree that is left with fewer than this becomes a leaf again.
    static constexpr int NUM_OBJECTS_ALLOWED_MIN = 8;

    /// The cube's edge is the least power of two that holds `worldSize`.
    explicit IntOctree(const Vector3Int& worldSize = {}, const Vector3Int& minWorldPos = {}) {
        const int longest = std::max({worldSize.x, worldSize.y, worldSize.z});
        const unsigned edge = std::bit_ceil<unsigned>(std::clamp(longest, 1, 1 << 30));
        root_.cube = IntBounds::At(minWorldPos, Vector3Int(static_cast<int>(edge)));
    }

    const IntBounds& Cube() const { return root_.cube; }
    int Count() const { return root_.count; }

    void Add(T obj, const IntBounds& objBounds) {
        root_.Add({std::move(obj), objBounds.Widened()});
    }

    /// Finds it only by the box that it was added with.
    bool Remove(const T& obj, const IntBounds& objBounds) {
        return root_.Remove(obj, objBounds.Widened());
    }

    void Clear() { root_ = Node{root_.cube}; }

    /// The first entry that the box, point or ray meets, or null.
    template <class Shape>
    const OctreeObject* Find(const Shape& shape) const {
        return root_.Find(Meets(shape), [](const OctreeObject&) { return true; });
    }

    template <class Shape>
    bool IsColliding(const Shape& shape) const {
        return Find(shape) != nullptr;
    }

    /// Calls `visit(const T&)` for each entry that it meets, which must not change the tree.
    template <class Shape, class Visit>
    void GetColliding(const Shape& shape, Visit visit) const {
        root_.Find(Meets(shape),
                   [&](const OctreeObject& entry) { return visit(entry.Obj), false; });
    }

private:
    static auto Meets(const IntBounds& bounds) {
        return [wide = bounds.Widened()](const IntBounds& box) { return box.Overlap(wide); };
    }
    static auto Meets(const Vector3Int& point) {
        return [point](const IntBounds& box) { return box.Contains(point); };
    }
    static auto Meets(const Ray& ray) {
        return [ray](const IntBounds& box) { return box.IsMetBy(ray); };
    }

    struct Node {
        IntBounds cube;
        int count = 0;  // Of the whole subtree.
        bool split = false;
        std::vector<OctreeObject> objects{};  // Once it is split, only those that straddle a plane.
        std::array<std::unique_ptr<Node>, 8> children{};  // By the bits x 4, y 2, z 1.

        int Half() const { return (cube.max.x - cube.min.x) / 2; }

        /// The slot of the octant on whose side of each plane the box lies, or -1.
        int Octant(const IntBounds& box) const {
            int slot = 0;
            for (int axis = 0; axis < 3; ++axis) {
                const int plane = cube.min[axis] + Half();
                if (box.max[axis] <= plane) continue;
                if (box.min[axis] < plane) return -1;
                slot |= 4 >> axis;
            }
            return slot;
        }

        void Add(OctreeObject entry) {
            ++count;
            if (!split && std::ssize(objects) >= NUM_OBJECTS_ALLOWED_MAX && Half() > 0) {
                split = true;
                for (auto index = std::ssize(objects); index-- > 0;) {
                    if (AddToChild(objects[index])) objects.erase(objects.begin() + index);
                }
            }
            if (!split || !AddToChild(entry)) objects.push_back(std::move(entry));
        }

        /// Takes the entry over, unless it straddles a plane.
        bool AddToChild(OctreeObject& entry) {
            const int slot = Octant(entry.Bounds);
            if (slot < 0) return false;
            if (!children[slot]) {
                const Vector3Int upper(slot >> 2, slot >> 1 & 1, slot & 1);
                children[slot] = std::make_unique<Node>(
                    Node{IntBounds::At(cube.min + upper * Half(), Vector3Int(Half()))});
            }
            children[slot]->Add(std::move(entry));
            return true;
        }

        bool Remove(const T& obj, const IntBounds& box) {
            const auto own = std::find_if(objects.rbegin(), objects.rend(), [&](const auto& entry) {
                return entry.Obj == obj && entry.Bounds == box;
            });
            if (own != objects.rend()) {
                objects.erase(std::next(own).base());
            } else {
                const int slot = Octant(box);
                if (slot < 0 || !children[slot] || !children[slot]->Remove(obj, box)) return false;
            }
            if (--count < NUM_OBJECTS_ALLOWED_MIN) Merge();
            return true;
        }

        void Merge() {
            for (auto& child : children) {
                if (!child) continue;
                child->Merge();
                std::ranges::move(child->objects, std::back_inserter(objects));
                child.reset();
            }
            split = false;
        }

        template <class Test, class Accept>
        const OctreeObject* Find(const Test& meets, const Accept& accept) const {
            if (!meets(cube)) return nullptr;
            for (const OctreeObject& entry : objects) {
                if (meets(entry.Bounds) && accept(entry)) return &entry;
            }
            if (!split) return nullptr;
            for (const auto& child : children) {
                if (!child) continue;
                if (const OctreeObject* found = child->Find(meets, accept)) return found;
            }
            return nullptr;
        }
    };

    Node root_;
};

}  // namespace diorama
