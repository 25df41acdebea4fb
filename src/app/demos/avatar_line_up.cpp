#include "avatar/model/actor.h"
#include "catalog/schema_tool.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/behaviour.h"
#include "services/assets/asset_loading.h"

namespace diorama {

/// Stands an avatar on each child of its node, with no host and no cold start.
class AvatarLineUp final : public engine::Behaviour {
public:
    std::vector<Ref<new_user_info>> users;  ///< One for each child.

    FIELDS(users)

private:
    void Start() override {
        engine::QualitySettings::Get().Pipeline().msaaSampleCount = 4;
        MountBuiltInPackages();
        SchemaTool::OnInitConfTable();
        for (int index = 0; index < std::ssize(users); ++index) {
            const auto user = New<asset_user_info>();
            user->userinfos = users[index];
            user->EnsureDressData();
            New<Actor>(user, BusinessType::UserAvatar, kNormalDress, 0, GetNode()->Child(index));
        }
    }
};

REGISTER_TYPE(AvatarLineUp);

}  // namespace diorama
