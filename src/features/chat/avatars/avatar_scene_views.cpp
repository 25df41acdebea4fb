/*
 * Finds the chat scene's anchor points and puts nodes in place for the pair. A trap takes a node
 * as its child with a cleared local offset and turn, while the manager looks traps up by type and
 * side and places an avatar that uses a prop. Both prop entry points go through one routine and
 * differ only in which side's offset, turn and default it reads.
 */
#include "features/chat/avatars/avatar_scene_views.h"

#include "catalog/pavra_schema.pb.h"
#include "engine/scene/node.h"

namespace diorama {
namespace {

// A prop that gives no turn for a side faces its avatar the pair's way.
constexpr float kDefaultTurnRight = 200;
constexpr float kDefaultTurnLeft = 160;

}  // namespace

REGISTER_TYPE(ChatIMAvatarSceneViewTrap);
REGISTER_TYPE(ChatIMAvatarSceneViewMgr);

void ChatIMAvatarSceneViewTrap::AddChatAvatarViewToTrap(const Ref<engine::Node>& object) const {
    if (!object || !humanObj) return;
    object->SetParent(humanObj);
    object->SetLocalPosition(Vector3(0));
    object->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

Ref<ChatIMAvatarSceneViewTrap> ChatIMAvatarSceneViewMgr::GetTrap(PrivateTrapType type,
                                                                 PrivateTrapSide side) const {
    for (const auto& trap : AllTraps) {
        if (trap && trap->trapInfo.TrapType == type && trap->trapInfo.TrapSide == side) {
            return trap;
        }
    }
    return nullptr;
}

void ChatIMAvatarSceneViewMgr::SetPropPosRight(const ::Asset::Prop* row,
                                               const Ref<engine::Node>& object) const {
    SetPropPos(row, object, true);
}

void ChatIMAvatarSceneViewMgr::SetPropPosLeft(const ::Asset::Prop* row,
                                              const Ref<engine::Node>& object) const {
    SetPropPos(row, object, false);
}

// Without a row, or without its chat data, the node keeps its place and only the `Statics` step
// below is done.
void ChatIMAvatarSceneViewMgr::SetPropPos(const ::Asset::Prop* row, const Ref<engine::Node>& object,
                                          bool right) const {
    if (row && row->has_prop_im_info() && object) {
        const auto& info = row->prop_im_info();
        if (activeTimelineRoot) object->SetParent(activeTimelineRoot, engine::Keep::World);
        object->SetPosition(Vector3(right ? info.offsetr() : info.offsetl(), 0, 0));
        float turn = static_cast<float>(right ? info.diretionr() : info.diretionl());
        // Zero counts as not given: on the left 0 becomes 160 and 90 stays 90, so a row cannot ask
        // for a turn of exactly 0.
        if (turn == 0) turn = right ? kDefaultTurnRight : kDefaultTurnLeft;
        object->SetLocalEulerAngles(Vector3(0, turn, 0));
    }
    if (!object) return;
    std::vector<Ref<engine::Node>> statics;
    object->ForEachNode([&](engine::Node& node) {
        if (node.Name() == "Statics") statics.push_back(Ref<engine::Node>(&node));
    });
    for (const auto& node : statics) {
        for (const auto& child : node->Children()) child->SetLocalEulerAngles(Vector3(0));
    }
}

}  // namespace diorama
