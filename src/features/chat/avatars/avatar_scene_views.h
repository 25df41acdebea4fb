#pragma once

#include <vector>

#include "base/record.h"
#include "catalog/forward.h"
#include "engine/scene/behaviour.h"
#include "features/chat/records.h"

namespace diorama {

struct PrivateTrapInfo {
    PrivateTrapType TrapType = PrivateTrapType::Init;
    PrivateTrapSide TrapSide = PrivateTrapSide::Left;

    FIELDS(TrapType, TrapSide)
};

/// An anchor point of the chat scene: an avatar's view is put under its `humanObj`.
class ChatIMAvatarSceneViewTrap final : public engine::Behaviour {
public:
    PrivateTrapInfo trapInfo;
    Ref<engine::Node> humanObj;

    FIELDS(trapInfo, humanObj)

    /// Puts `object` under `humanObj`, at its origin and unturned. Nothing without either.
    void AddChatAvatarViewToTrap(const Ref<engine::Node>& object) const;
};

/// The chat scene's anchor points, and the place of what the pair does together.
class ChatIMAvatarSceneViewMgr final : public engine::Behaviour {
public:
    /// Where an avatar beside a one-seat prop, and the shared two-seat prop, are put.
    Ref<engine::Node> activeTimelineRoot;
    Ref<engine::Node> unActiveTimelineRoot;
    std::vector<Ref<ChatIMAvatarSceneViewTrap>> AllTraps;

    FIELDS(activeTimelineRoot, unActiveTimelineRoot, AllTraps)

    /// The first trap of that type and side, or null.
    Ref<ChatIMAvatarSceneViewTrap> GetTrap(PrivateTrapType type, PrivateTrapSide side) const;

    /// An avatar beside a one-seat prop: under `activeTimelineRoot`, at the row's offset and turn
    /// for its side.
    void SetPropPosRight(const ::Asset::Prop* row, const Ref<engine::Node>& object) const;
    void SetPropPosLeft(const ::Asset::Prop* row, const Ref<engine::Node>& object) const;

private:
    void SetPropPos(const ::Asset::Prop* row, const Ref<engine::Node>& object, bool right) const;
};

}  // namespace diorama
