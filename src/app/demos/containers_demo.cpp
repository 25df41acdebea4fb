#include "app/demos/demo_room.h"
#include "bridge/native_manager.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/document/space_const.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/photo_container.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/grid/space_grid_ability.h"

namespace diorama {
namespace {

constexpr ColorParam kWallColor{250, 226, 214, 255};
constexpr ColorParam kFloorColor{238, 216, 190, 255};

Ref<SpaceWallModel> Wall(std::string_view assetId) {
    const auto wall = New<SpaceWallModel>();
    wall->AssetId = std::string(assetId);
    wall->ColorParam = kWallColor;
    return wall;
}

}  // namespace

/// Three blocks in a row, close up and without the zone around them: a photo wall, a praise board
/// and a music wall on their left walls, with the posts of the host's sample user, and a DIY photo
/// board in front, which shows the first of those posts that has a picture. A touch on a wall
/// opens its page, as the zone's click would.
class ContainersDemo final : public engine::Behaviour {
public:
    Weak<engine::Camera> camera;
    std::string spaceId;
    std::string photoWall;
    std::string praiseBoard;
    std::string musicWall;
    std::string photoBoard;  ///< The DIY photo container's asset.
    FIELDS(camera, spaceId, photoWall, praiseBoard, musicWall, photoBoard)

private:
    void Start() override {
        SchemaTool::OnInitConfTable();
        StartDemoApp(spaceId);
        zone_ = CSO::Create("zone");
        zone_->Active(true);
        room_ = LoadDemoRoom(zone_, Document());
        if (!photoBoard.empty()) AddPhotoBoard();
    }

    void AddPhotoBoard() {
        const auto record = New<SpaceFurnitureModel>();
        record->SetObjectId("900100");
        record->AssetId = photoBoard;
        record->Position = {26, 0, 5};
        record->Direction = FaceDirection::FaceY;
        board_ = CSO::CreateWithParent<PhotoContainerBuilder>(room_, "photo board", {record});
        room_->GetAbility<SpaceGridAbility>()->LayDownObject(board_);
        // A photo container has no view that places it: it stands where its record says.
        board_->Transform()->SetLocalPosition(Vector3(record->Position) * kGridUnit);
    }

    /// The board takes the first post of the photo wall that has a picture, once they are in.
    void FillPhotoBoard() {
        if (!board_ || boardFilled_) return;
        const auto wall = room_->GetChildByKey<ObjectIdComponent>("900001");
        const auto posts = wall ? wall->GetComp<FeedContentInfoComponent>() : nullptr;
        if (!posts || !posts->HasList()) return;
        for (const auto& post : posts->Value()) {
            if (!post || post->images.empty()) continue;
            board_->GetComp<PhotoContainerContentComponent>()->SetValue(post);
            boardFilled_ = true;
            return;
        }
    }

    void Update() override {
        NativeManager::Update();  // The app's own pump is not running.
        FillPhotoBoard();
        if (engine::Input::PointerPressed()) Touch(engine::Input::PointerPosition());
    }

    void OnDestroy() override {
        StopDemoApp();
        if (zone_) zone_->Destroy();
    }

    Ref<ZoneSpaceModel> Document() const {
        const auto document = New<ZoneSpaceModel>();
        document->SpaceId = spaceId;
        for (const auto& [index, left] : {std::pair{0, Wall(photoWall)},
                                          {1, Wall(SpaceConst::DefaultLeftWall)},
                                          {2, Wall(SpaceConst::DefaultLeftWall)}}) {
            const auto block = New<SpaceBlockModel>();
            block->Index = index;
            block->Position = {16 * index, 0, 0};
            block->Floor = New<SpaceFloorModel>();
            block->Floor->AssetId = SpaceConst::DefaultFloor;
            block->Floor->ColorParam = kFloorColor;
            block->LeftWall = left;
            document->BlockList.push_back(block);
        }
        document->BlockList[0]->LeftWall->SetObjectId("900001");
        document->BlockList[0]->RightWall = Wall(SpaceConst::DefaultRightWall);
        for (const auto& [index, assetId] : {std::pair{1, &praiseBoard}, {2, &musicWall}}) {
            const auto& wall = document->BlockList[index]->LeftWall;
            wall->Ornament = New<SpaceWallOrnament>();
            wall->Ornament->AssetId = *assetId;
        }
        return document;
    }

    void Touch(const Vector2& point) const {
        const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(point));
        const auto tag = hit ? hit->node->GetComponent<BoxGetFurniture>() : nullptr;
        if (!tag) return;
        const auto touched = room_->GetChildByKey<ObjectIdComponent>(tag->m_strEntityUid);
        if (!touched) return;
        if (touched->HasComp<FeedContentInfoComponent>() &&
            !touched->HasComp<WallOrnamentTypeComponent>()) {
            const bool empty = touched->GetComp<FeedContentInfoComponent>()->Value().empty();
            if (empty) ContainerHelper::OpenContainerPublishNaPage(room_, touched);
            if (!empty) ContainerHelper::OpenContainerNaPage(room_, touched);
        } else if (const auto kind = touched->GetComp<WallOrnamentTypeComponent>()) {
            if (kind->Value() == ::Asset::WallOrnamentType_Music) {
                WallOrnamentHelper::OpenMusicWallNaPage(room_, touched);
            } else {
                WallOrnamentHelper::OpenKuaKuaNaPage(room_, touched);
            }
        }
    }

    Ref<CObject> zone_;
    Ref<CObject> room_;
    Ref<CObject> board_;
    bool boardFilled_ = false;
};

REGISTER_TYPE(ContainersDemo);

}  // namespace diorama
