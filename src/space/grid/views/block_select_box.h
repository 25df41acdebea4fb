#pragma once

#include "space/grid/views/edit_templates.h"

namespace diorama {

/// Marks a place where a block may go. Until its template has arrived it ignores every request, and
/// then it is black.
class BlockSelectBox final : public Object {
public:
    enum class EnShowType { enNone, enBlack, enGreen, enGrey, enRed };

    explicit BlockSelectBox(const Ref<engine::Node>& root,
                            std::string path = EditTemplates::PathOf(EditTemplates::kRoomPosBox));

    EnShowType curShowType() const { return showType_; }
    void SetShowType(EnShowType enType);

    /// Of the block's lowest corner, in world units from the root.
    void SetPos(const Vector3& v3Pos);
    void SetVisible(bool isShow);

private:
    Task<> Load(std::string path, Weak<engine::Node> root);

    Weak<engine::Node> node_;
    EnShowType showType_ = EnShowType::enNone;
};

}  // namespace diorama
