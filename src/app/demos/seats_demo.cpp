/*
 * Fills a room with avatars and starts what each one's record asks for. Start registers the users
 * in DataCenter, builds a zone and a room from the document and loads the avatars after the
 * furniture they refer to. Update brings in the visitor once after a delay and offers each avatar
 * not yet shown to TryShow, frame after frame, until its view and its seat have loaded. Control
 * thus rests on polling: shown_ remembers who is done, and a failed attempt is simply repeated in
 * the next frame.
 */
#include <unordered_set>

#include "app/demos/demo_room.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "entity/entity.h"
#include "features/zone/visit/avatar_ability.h"
#include "look/custom_shadow.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_contexts.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/environment_views.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_elements_ability.h"
#include "space/elements/space_furniture_ability.h"
#include "space/elements/zone_gift_components.h"
#include "space/grid/ray_test_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/avatar_view.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"

namespace diorama {
namespace {

/// What an avatar plays on a seat that brings no animation for it.
constexpr char kSeated[] = "320000000000000103";

}  // namespace

/// A furnished room with its people, as a personal zone shows it to a visitor: avatars seated,
/// holding things and dancing as their records say, and after `visitorDelay` seconds the visitor
/// itself. It plays what each avatar's record asks for once its actor is dressed, as the zone's
/// avatar view does.
class SeatsDemo final : public engine::Behaviour {
public:
    Weak<CustomShadowRenderByCamera> shadows;
    Ref<ZoneSpaceModel> document;
    Ref<SpaceCommonModel> common;
    std::vector<Ref<new_user_info>> users;  ///< The room's people and the visitor.
    // Becomes MyUserId, so the demo runs as this user.
    std::string visitor;
    float visitorDelay = 2;  ///< Seconds.

    FIELDS(shadows, document, common, users, visitor, visitorDelay)

private:
    void Start() override {
        SchemaTool::OnInitConfTable();
        UserList records;
        for (const auto& user : users) {
            // The plain user data is wrapped in the record type that DataCenter takes, and its
            // dress data is filled in before the record is handed over.
            const auto record = New<asset_user_info>();
            record->userinfos = user;
            record->EnsureDressData();
            records.push_back(record);
        }
        const auto data = DataCenter::Instance();
        // The users are registered before any avatar is created, so that a lookup by id can find
        // them.
        data->UserInfoAdd(records, false, std::numeric_limits<float>::max());
        data->MyUserId = visitor;

        const std::string spaceId = document->SpaceId.value_or("room");
        zone_ = CSO::Create("zone");
        zone_->AddContext<SpaceIdContext>()->SpaceId = spaceId;
        zone_->AddComp<PersonalZoneDIYGiftDataComponent>();
        zone_->AddAbility<SpaceLightAbility>();
        zone_->AddAbility<SpaceBackgroundAbilityComponent>();
        zone_->AddAbility<PersonalZoneAvatarAbility>();
        zone_->Active(true);

        // Put together here and not with LoadDemoRoom, as this room needs the two avatar abilities
        // and loads no containers or ornaments.
        room_ = CSO::CreateWithParent(zone_, "room");
        room_->AddComp<SpaceIdDataComponent>(spaceId);
        room_->AddContext<SpaceTransformContext>()->SpaceTransform = room_->Transform();
        room_->AddAbility<SpaceGridAbility>();
        room_->AddAbility<RayTestAbilityComponet>();
        room_->AddAbility<SpaceFurnitureAbility>();
        room_->AddAbility<SpaceBlockAbilityComponent>();
        room_->AddAbility<SpaceAvatarInteractAbility>();
        room_->AddView<SpacePlaceableObjSyncView>();
        room_->AddAbility<SpaceElementsAbility>()->LoadNormalSpaceChildren(
            New<SpaceMetaModel>(document));
        // Avatars come after the elements because their records name furniture by id.
        room_->AddAbility<SpaceAvatarAbility>()->LoadAvatars(document->AvatarList);

        light_ = LoadDemoEnvironment(zone_, *common);
        if (shadows) shadows->AddCamera(engine::Camera::Main());
    }

    void Update() override {
        elapsed_ += engine::Time::Delta();
        // Counted from the first Update; a delay of 0 brings the visitor in that same frame. The
        // flag is set first and never cleared, so this happens once.
        if (!visited_ && elapsed_ >= visitorDelay) {
            visited_ = true;
            zone_->GetAbility<PersonalZoneAvatarAbility>()->CreateVisitorAvatarRandomPos("");
        }
        // The list is asked for anew each frame, so avatars that join it later are picked up as
        // well.
        for (const auto& avatar : room_->GetAbility<SpaceAvatarAbility>()->Avatars()) {
            // An avatar is entered only after TryShow succeeds. Without the entry its animations
            // would start again every frame.
            if (!shown_.contains(avatar.get()) && TryShow(avatar)) shown_.insert(avatar.get());
        }
        if (shadows && light_) shadows->SetLight(light_->GetView<LightViewComponent>()->GetLight());
    }

    void OnDestroy() override {
        if (zone_) zone_->Destroy();
    }

    /// Plays the avatar's seat, held props and motions, once it and its seat have loaded.
    bool TryShow(const Ref<CObject>& avatar) const {
        const auto view = avatar->GetView<AvatarViewComponent>();
        // Each return of false comes before the first call that plays something, so a repeated
        // attempt starts from a clean slate.
        if (!view || !view->ViewLoadComplete()) return false;
        const auto interact = avatar->GetComp<AvatarInteractComponent>();
        const auto abilities = room_->GetAbility<SpaceAvatarInteractAbility>();
        if (const auto seat = interact->GetFirstSitInfo()) {
            const auto furniture = abilities->Element(seat->first);
            // Furniture that is not there and furniture whose model has not loaded are treated
            // alike: the avatar waits, and its props and motions wait with it.
            const auto model =
                furniture ? furniture->GetComp<SceneObjectComponent>()->SceneObj() : nullptr;
            if (!model) return false;
            const std::string asset = furniture->GetComp<AssetIdComponent>()->AssetId();
            const auto* row = CSOFurnitureHelper::GetPropConf(asset);
            // Keeps a position from the record within the seats of this furniture: with three
            // seats, 5 becomes 2 and -1 becomes 0.
            const int index = std::clamp(seat->second.PosIndex, 0, row->seat_list_size() - 1);
            // Looks for an animation that belongs to this furniture, animation index and seat; the
            // general seated one steps in when there is none.
            const auto* own = AvatarHelper::TryGetAnimation(asset, seat->second.AnimIndex, index);
            if (own) {
                view->HideAndPlay(*own, model, view->Version(), nullptr);
            } else {
                view->Play(kSeated, 0, view->Version(), nullptr, nullptr, nullptr);
            }
            // Done for either animation, and with the clamped index, so that the avatar sits on
            // the seat its animation was chosen for.
            view->SetSeatPos(model, row->seat_list(index).seat_name());
        }
        for (const auto& [id, hold] : interact->Hold) {
            const auto prop = abilities->Element(id);
            // A prop that cannot be found is passed over, unlike a seat, which holds the whole
            // avatar back.
            if (!prop) continue;
            view->Play(prop->GetComp<AssetIdComponent>()->AssetId(), hold.AnimIndex,
                       view->Version(), nullptr, nullptr, nullptr);
        }
        // Reached by avatars without a seat too. The call is not waited for: the avatar counts as
        // shown as soon as its motion has been requested.
        view->PlayMotionAsync(*avatar->GetComp<AvatarMotionComponent>());
        return true;
    }

    Ref<CObject> zone_;
    Ref<CObject> room_;
    // Null when the document's common part names no light.
    Ref<CObject> light_;
    // The pointers serve only as keys for comparison and are never followed.
    std::unordered_set<const CObject*> shown_;
    float elapsed_ = 0;
    bool visited_ = false;
};

REGISTER_TYPE(SeatsDemo);

}  // namespace diorama
