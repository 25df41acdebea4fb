#pragma once

#include <vector>

#include "base/connection.h"
#include "engine/scene/routine_runner.h"
#include "entity/ability.h"
#include "features/chat/avatars/avatar_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_builder.h"

namespace diorama {

/// The shared two-seat prop of a together pose, "DoubleFurniture" under the chat object: a space
/// furniture with the chat's visibility, animation state and replay flag. Its arguments are the
/// prop's SpaceFurnitureModel and the module's ChatIMModuleParams.
class ChatIMDoubleFurnitureBuidler final : public FurnitureBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
};

// clang-format off
#define DIORAMA_CHAT_DOUBLE_FURNITURE_PARTS(X)                               \
    DIORAMA_FURNITURE_PARTS(X)                                               \
    X(GetComp, ChatIMAvatarVisibleData, ChatIMAvatarVisibleDataComponent)   \
    X(GetComp, ChatIMAvatarAniStateData, ChatIMAvatarAniStateDataComponent) \
    X(GetComp, ChatIMAvatarReplayData, ChatIMAvatarReplayDataComponent)
// clang-format on

/// The shared prop's parts: `FastChatIMDoubleFurnitureBuidler(prop).ChatIMAvatarReplayData()`.
DIORAMA_CSO_FASTER(ChatIMDoubleFurnitureBuidler, DIORAMA_CHAT_DOUBLE_FURNITURE_PARTS)

/// Places the prop under `activeTimelineRoot`, turned 90° about y, once it has loaded; then
/// re-centres the pair and ends the host's loading indicator of a live message.
class ChatIMFurnitureViewComponent final : public CSOViewComponent {
public:
    static constexpr float kTurn = 90;

private:
    void OnActive(bool active) override;

    void OnCreateComplete();
    void OnRefreshAvatarActive();

    std::vector<Connection> subscriptions_;
};

/// Ends a replayed together pose after the prop's animation, 2 to 5 seconds of real time.
class ChatIMfurniturePlayEndRecoverViewComponent final : public CSOViewComponent {
public:
    void StartCountDownBack();
    void StopCountDown();

private:
    void OnRemove() override { StopCountDown(); }

    engine::RoutineHandle replayBack_;
};

}  // namespace diorama
