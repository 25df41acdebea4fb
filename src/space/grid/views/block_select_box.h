#pragma once

#include "space/grid/views/edit_templates.h"

namespace diorama {

/// Marks a place where a block may go: black unless asked otherwise. What is asked before its
/// template has arrived is kept, and shown when it arrives.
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

    void Apply();

    Weak<engine::Node> node_;
    EnShowType showType_ = EnShowType::enBlack;
    Vector3 position_{0};
    bool visible_ = true;
};

}  // namespace diorama
