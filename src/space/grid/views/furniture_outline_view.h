#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace diorama {

/// The highlight of one model: a swollen copy under each of its meshes, made once for each colour
/// and from then on only shown and hidden. Effects are left out.
class FurnitureOutlineView : public Object {
public:
    explicit FurnitureOutlineView(const Ref<engine::Node>& model) : model_(model) {}

    /// Does nothing while an outline of either colour is showing.
    void AddOutline(bool isRed);
    void RemoveOutline();

private:
    using Copies = std::vector<Weak<engine::Node>>;

    Copies MakeCopies(bool isRed) const;

    Weak<engine::Node> model_;
    Copies outlines_;
    Copies redOutlines_;
    bool highlighting_ = false;
};

}  // namespace diorama
