#include "avatar/model/actor.h"
#include "avatar/model/head_look_behaviour.h"
#include "avatar/model/head_look_config.h"
#include "avatar/model/talking_effect.h"
#include "catalog/schema_tool.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/assets.h"
#include "engine/scene/behaviour.h"
#include "kit/app_entry.h"
#include "services/assets/asset_loading.h"
#include "services/users/user_info.h"

namespace diorama {

/// Three avatars on a rug, with no host and no cold start: the first looks in turn at the other
/// two and at a balloon, and the button has it talk for a while. The label tells where it looks.
class HeadLookDemo final : public engine::Behaviour {
public:
    std::vector<Ref<new_user_info>> users;  ///< One for each stand; the first looks.
    Ref<HeadLookConfig> config;
    Weak<engine::Node> stands;
    Weak<engine::Node> balloon;
    Weak<engine::Text> label;
    Weak<engine::Node> talk;  ///< The button, or a node above it.

    FIELDS(users, config, stands, balloon, label, talk)

private:
    void Start() override {
        engine::QualitySettings::Get().Pipeline().msaaSampleCount = 4;
        MountBuiltInPackages();
        SchemaTool::OnInitConfTable();
        // Every look-at behaviour reads the curve when it wakes.
        if (config) config->Init();
        const auto places = stands.Lock();
        for (int index = 0; index < std::ssize(users) && places; ++index) {
            const auto user = New<asset_user_info>();
            user->userinfos = users[index];
            user->EnsureDressData();
            actors_.push_back(
                New<Actor>(user, BusinessType::UserAvatar, kNormalDress, 0, places->Child(index)));
        }
        if (const auto node = talk.Lock()) {
            if (const auto button = node->GetComponentInChildren<engine::Button>())
                button->onClick += {this, &HeadLookDemo::Talk};
        }
        if (!actors_.empty()) StartLooking();
    }

    void Update() override {
        AppEntry::Update();
        const auto text = label.Lock();
        const auto looker = looker_.Lock();
        if (!text || !looker) return;
        const auto target = looker->target.Lock();
        text->SetText(looker->IsLooking() && target ? fmt::format("看着{}", NameOf(target))
                                                    : std::string("回正"));
    }

    Task<> StartLooking() {
        for (const auto& actor : actors_) co_await actor->WaitInit();
        if (actors_.front()->IsDestoryed()) co_return;
        // On the avatar's holder, whose parent, the avatar's root, faces the way the face does.
        const auto root = actors_.front()->Root();
        const auto holder = root->Find("Child");
        const auto looker = (holder ? holder : root)->AddComponent<HeadLookBehaviour>();
        looker_ = looker;
        std::vector<Ref<engine::Node>> candidates;
        for (std::size_t index = 1; index < actors_.size(); ++index)
            candidates.push_back(actors_[index]->Root());
        if (const auto shown = balloon.Lock()) candidates.push_back(shown);
        looker->LookAt(std::move(candidates), true, 0);
    }

    void Talk() {
        if (!actors_.empty()) TalkingEffect::AttachEffect(actors_.front()->Root());
    }

    std::string NameOf(const Ref<engine::Node>& target) const {
        for (std::size_t index = 1; index < actors_.size(); ++index) {
            if (actors_[index]->Root() == target) return fmt::format("朋友{}", index);
        }
        return "气球";
    }

    std::vector<Ref<Actor>> actors_;
    Weak<HeadLookBehaviour> looker_;
};

REGISTER_TYPE(HeadLookDemo);

}  // namespace diorama
