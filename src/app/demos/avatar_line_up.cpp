#include "avatar/animation/play_options.h"
#include "avatar/model/actor.h"
#include "catalog/schema_tool.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/behaviour.h"
#include "kit/app_entry.h"
#include "services/assets/asset_loading.h"

namespace diorama {

/// Stands an avatar on each child of its node, with no host and no cold start. Each may play
/// animations, over and over; with no cold start, it ticks the app's lists itself.
class AvatarLineUp final : public engine::Behaviour {
public:
    std::vector<Ref<new_user_info>> users;  ///< One for each child.

    /// For each child, the assets whose animations it plays, laid over each other in that order.
    std::vector<std::vector<std::string>> animations;

    FIELDS(users, animations)

private:
    void Start() override {
        engine::QualitySettings::Get().Pipeline().msaaSampleCount = 4;
        MountBuiltInPackages();
        SchemaTool::OnInitConfTable();
        for (int index = 0; index < std::ssize(users); ++index) {
            const auto user = New<asset_user_info>();
            user->userinfos = users[index];
            user->EnsureDressData();
            const auto actor = New<Actor>(user, BusinessType::UserAvatar, kNormalDress, 0,
                                          GetNode()->Child(index));
            if (index < std::ssize(animations)) Animate(actor, animations[index]);
        }
    }

    void Update() override {
        if (!animations.empty()) AppEntry::Update();
    }

    static Task<> Animate(Ref<Actor> actor, std::vector<std::string> assetIds) {
        co_await actor->WaitInit();
        for (std::string& assetId : assetIds) {
            if (actor->IsDestoryed()) co_return;
            const auto options = New<OrmAnimPlayOptions>();
            options->loopCount = -1;
            co_await actor->Play(std::move(assetId), options);
        }
    }
};

REGISTER_TYPE(AvatarLineUp);

}  // namespace diorama
