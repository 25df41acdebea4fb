#pragma once

#include <array>

#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "space/elements/block_components.h"

namespace diorama {

enum class EmWallType { RightWall, LeftWall, NewFloor };

/// The outline of one wall or floor model. All outlines share one colour, and those of a kind their
/// edges too, since only one block is selected at a time.
class OutlineView final : public Object {
public:
    OutlineView(const Ref<engine::Node>& model, EmWallType enWall);

    /// Shows it, without the edges along which it meets a wall of its block.
    void SetColor(EmBlockColorType colorType, bool hasLeftWall, bool hasRightWall);
    void CloseColor();

    /// Takes it off the model for good.
    void Destory();

private:
    Weak<engine::Node> model_;
    Weak<engine::Node> outlineMesh_;
    EmWallType type_;
    std::array<Ref<engine::Material>, 3> materials_;  // By EmWallType.
};

/// On a wall or floor model: owns its outline.
class BlockOutlineWraper final : public engine::Component {
public:
    Ref<OutlineView> outlineView;

    /// Gives the model an outline of that kind, unless it has one.
    static Ref<OutlineView> Ensure(const Ref<engine::Node>& model, EmWallType enWall);

private:
    void OnDestroy() override;
};

}  // namespace diorama
