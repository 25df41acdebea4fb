/*
 * Puts the space camera, its gestures and the snapshot ability to work in a small room. Start
 * builds the zone first, then the room with its grid, block and pieces, and last the gesture
 * objects that need the finished camera. From then on Update only pumps PlayerInputGesture, which
 * drives the receiver; DemoInputTable tells the receiver which class answers a touch, and those
 * classes act through the zone's abilities. A piece is found by touch through a tagged box that
 * AddPiece puts around its model.
 */
#include "app/demos/demo_room.h"
#include "catalog/schema_tool.h"
#include "engine/canvas/image.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/behaviour.h"
#include "entity/entity.h"
#include "space/camera/ormely_space_camera.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/pick_tags.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_const.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/place_obj_view.h"
#include "space/gestures/camera_input_brush.h"
#include "space/gestures/player_input_gesture.h"
#include "space/gestures/zone_space_player_input_gesture.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/grid/views/wall_view.h"
#include "space/snapshot/snap_shot_strategies.h"
#include "space/snapshot/snapshot_utility.h"
#include "space/snapshot/space_snapshot_base_ability.h"
#include "space/tips/ui_tips.h"

namespace diorama {
namespace {

/// The name tag over a piece.
class CameraDemoTip final : public UITipsFollower {};
REGISTER_TYPE(CameraDemoTip);

/// The room as the space camera frames it, on a transparent background.
class DemoSnapshotAbility final : public SpaceSnapshotBaseAbility {
    void SetCameraParamters(const Ref<CObject>& zone, const ImageRequest&,
                            const Ref<engine::Camera>& camera) override {
        // The aspect is square whatever the request holds, and the view is the one the space
        // camera has at the time of the snapshot.
        camera->SetAspect(1);
        zone->GetAbility<SpaceCameraParamAbility>()->GetAndApplyParamToCamera(camera);
    }

    std::string GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                   const ImageRequest& imageRequest) override {
        // A snapshot without a value becomes an empty string, in keeping with TakeSnapshot, which
        // takes an empty path to mean that there is no picture.
        return SnapshotUtility::BeginSnapshot<SnapShotCommonTrCutting>(camera, imageRequest)
            .value_or("");
    }
};

/// Where the demo shows a snapshot: a picture on a card, which is hidden until then.
struct SnapshotShown : CSODataComponent<> {
    // Weak, as the picture belongs to the scene and may go while a snapshot is being taken.
    Weak<engine::RawImage> thumbnail;
};

/// The camera's side of the gestures, and a snapshot on a double tap.
class DemoCameraTool final : public CameraInputBrush {
public:
    // The base is built before zone_, so it gets its copy of the reference before the parameter is
    // moved from.
    explicit DemoCameraTool(Ref<CObject> zone) : CameraInputBrush(zone), zone_(std::move(zone)) {}

    void DobuleClick() override { TakeSnapshot(zone_); }

private:
    // Nobody awaits this task. It is static and takes the zone by value, so the coroutine keeps
    // the zone object referenced across its waits and does not depend on the tool still being
    // there.
    static Task<> TakeSnapshot(Ref<CObject> zone) {
        const auto snapshots = zone->GetAbility<DemoSnapshotAbility>();
        const std::string path = co_await snapshots->SnapshotToLocal(
            ImageRequest::CreateSpaceSnapshot(), OrmelySpaceCamera::SpaceCullingMask());
        // Without a picture there is nothing to show or upload.
        if (path.empty()) co_return;
        if (const auto shown = zone->GetComp<SnapshotShown>()) {
            if (const auto thumbnail = shown->thumbnail.Lock()) {
                thumbnail->SetTexture(New<engine::Texture>(engine::Image::Decode(ReadFile(path))));
                thumbnail->GetNode()->Parent()->SetActive(true);
            }
        }
        // Uploading comes last, so the card appears without waiting for the network. It also goes
        // ahead when there was no card to fill.
        co_await SpaceSnapshotBaseAbility::UploadSnapshot(
            path, std::string(DemoSnapshotAbility::ZONE_SPACE));
    }

    Ref<CObject> zone_;
};

/// A tap on a piece brings the camera close to it.
class FocusOperation final : public ZoneSpaceZoneSpaceGestureOperation {
public:
    using ZoneSpaceZoneSpaceGestureOperation::ZoneSpaceZoneSpaceGestureOperation;

private:
    void OnStart() override {
        const auto holder = BrushCObject->GetComp<SceneObjectComponent>();
        ZoneCObject->GetAbility<SpaceCameraFocusAbility>()->FocusFurnitureEntity(holder->Position(),
                                                                                 3.2f, 0.5f, false);
    }
    // Empty because the double tap is answered by DemoCameraTool, which takes the snapshot.
    void OnStartDouble() override {}
    void OnStop() override {}
};

/// A tap on nothing frames the room again.
class ShowAllOperation final : public ZoneSpaceZoneSpaceGestureOperation {
public:
    using ZoneSpaceZoneSpaceGestureOperation::ZoneSpaceZoneSpaceGestureOperation;

private:
    void OnStart() override { ZoneCObject->GetAbility<SpaceCameraShowAllAbility>()->ShowAll(true); }
    void OnStartDouble() override {}
    void OnStop() override {}
};

// Maps touches to the classes that handle them. Furniture has an operation but no type has a
// brush, so a piece can be tapped but not dragged.
class DemoInputTable final : public IZoneSpaceInputBrushAndOperation {
    bool IsExistOperation(CSOType type) const override { return type == CSOType::Furniture; }
    OperationToolType GetOperationType(CSOType, const Ref<CObject>&,
                                       const Ref<CObject>&) const override {
        // The type is not looked at here: IsExistOperation accepts furniture alone, and a further
        // type accepted there would also get FocusOperation until this method tells them apart.
        return OperationToolType::Of<FocusOperation>();
    }
    bool IsExistBrush(CSOType) const override { return false; }
    BrushToolType GetBrushType(CSOType, const Ref<CObject>&, const Ref<CObject>&) const override {
        // Left empty to agree with IsExistBrush; the two must change together.
        return {};
    }
    CameraToolType GetCameraBursh(const Ref<CObject>&) const override {
        return CameraToolType::Of<DemoCameraTool>();
    }
    OperationToolType GetOperationNone(const Ref<CObject>&) const override {
        return OperationToolType::Of<ShowAllOperation>();
    }
    SelectToolType GetSelection(const Ref<CObject>&) const override {
        return SelectToolType::Of<LayerRaySelectCObject>();
    }
};

}  // namespace

/// A furnished room of one block under the space camera, driven by touches: one finger orbits,
/// two pinch, a tap on a piece focuses it, a tap on nothing frames the room, and a double tap takes
/// a snapshot, shows it in the corner and uploads it. The first piece wears a name tag.
class CameraDemo final : public engine::Behaviour {
public:
    // Size and position are in grid cells. The model is a template that is copied for the piece,
    // so several pieces may share one. The name doubles as the object id and should therefore
    // differ from piece to piece.
    struct Piece {
        Ref<engine::Node> model;
        std::string name;
        Vector3Int size;
        Vector3Int position;
        FIELDS(model, name, size, position)
    };

    std::vector<Piece> pieces;
    Weak<engine::RawImage> thumbnail;
    Color background{0.81f, 0.89f, 0.95f, 1};
    FIELDS(pieces, thumbnail, background)

private:
    void Start() override {
        SchemaTool::OnInitConfTable();
        zone_ = CSO::Create("zone");
        const auto camera = AddDemoSpaceCamera(zone_);
        zone_->AddAbility<DemoSnapshotAbility>();
        // TakeSnapshot looks this component up on the zone, so the picture has to be handed over
        // here.
        zone_->AddComp<SnapshotShown>()->thumbnail = thumbnail;
        const auto tips = zone_->AddContext<UITips2dContext>();
        tips->ZoneCso = zone_;
        zone_->Active(true);

        room_ = CSO::CreateWithParent(zone_, "room");
        room_->AddContext<SpaceTransformContext>()->SpaceTransform = room_->Transform();
        // Must exist before the pieces are added, since AddPiece lays them down on it.
        grid_ = room_->AddAbility<SpaceGridAbility>();
        room_->AddView<SpacePlaceableObjSyncView>();
        AddBlock();
        for (const Piece& piece : pieces) AddPiece(piece);

        const auto view = camera->GetComp<SceneObjectComponent>()->SceneObj();
        view->GetComponent<OrmelySpaceCamera>()->backgroundColor = background;
        // The footprint of the single block at the origin, 16 by 16 cells. It can be fixed because
        // nothing here moves the block.
        zone_->GetComp<SpaceCameraGridDataComponent>()->SetCameraSize({0, 0, 0}, {16, 0, 16});
        zone_->GetAbility<SpaceCameraShowAllAbility>()->ShowAll(true, true);

        const auto spaceCamera = zone_->GetAbility<SpaceCameraParamAbility>()->Camera();
        receiver_ = New<ZoneSpacePlayerInputGesture>(zone_, spaceCamera, New<DemoInputTable>());
        // Built on the receiver itself and not on a counted reference, so receiver_ has to live at
        // least as long as gestures_.
        gestures_ = New<PlayerInputGesture>(*receiver_);

        if (!pieces.empty()) {
            const auto tag = tips->Tips2d()->Open<CameraDemoTip>(TipsLayer::Normal, 0);
            // A weak copy, so the tag neither keeps the model alive nor needs this demo to exist
            // when it asks for a position.
            const Weak<engine::Node> model = firstModel_;
            // The piece's height in world units plus a gap: a piece 4 cells high puts the tag at 4
            // * kGridUnit + 0.35 above the model's origin.
            const float top = float(pieces.front().size.y) * kGridUnit + 0.35f;
            tag->Follow(
                [model]() -> std::optional<Vector3> {
                    const auto node = model.Lock();
                    // With the model gone there is no position to follow, and the empty result
                    // says so.
                    if (!node) return std::nullopt;
                    return node->Position();
                },
                Vector3(0, top, 0));
        }
    }

    void Update() override {
        if (gestures_) gestures_->UpdateInput();
    }

    void OnDestroy() override {
        // Taken down in the reverse order of Start: the gestures use the receiver, and the
        // receiver uses the zone.
        if (gestures_) gestures_->Dispose();
        if (receiver_) receiver_->Dispose();
        if (zone_) zone_->Destroy();
    }

    void AddBlock() { AddDemoBlock(room_); }

    void AddPiece(const Piece& piece) {
        const auto element = CSO::CreateWithParent(room_, "piece");
        element->AddComp<ObjectIdComponent>(piece.name);
        element->AddComp<SpaceCSOTypeComponent>()->SetCSOType(CSOType::Furniture);
        element->AddComp<SpacePlacementComponent>();
        element->AddComp<SizeComponent>()->SetSize(piece.size);
        element->AddComp<EditStateComponent>();
        element->AddComp<CreateCompleteComponent>();
        const auto model = piece.model->Instantiate(element->Transform());
        element->AddView<PlaceObjViewComponent>()->root = model;
        element->AddComp<SceneObjectComponent>()->SetSceneObj(model);
        // Only the first piece is remembered, which is the one whose size Start uses for the
        // height of the tag.
        if (!firstModel_) firstModel_ = model;

        // What a touch ray meets: the piece's box, tagged with its id.
        const auto box = engine::Node::Create("Pick", model);
        const Vector3 size = Vector3(piece.size) * kGridUnit;
        // The collider is centred on its node, so the node is raised by half the height. For a
        // piece 4 cells high the centre is at 2 cells and the box reaches from the model's origin
        // to its top.
        box->SetLocalPosition({0, size.y / 2, 0});
        box->SetLayer(engine::NameToLayer("Furniture"));
        box->AddComponent<engine::BoxCollider>()->SetSize(size);
        // The same id as the element's ObjectIdComponent, which is what leads from a hit on the
        // box back to the piece.
        box->AddComponent<BoxGetFurniture>()->Init(piece.name);
        // Last, so that the element already has its size, placement and view when the grid takes
        // it in.
        grid_->LayDownObject(element, {piece.position, FaceDirection::FaceY});
    }

    Ref<CObject> zone_;
    Ref<CObject> room_;
    Ref<SpaceGridAbility> grid_;
    // Declared before gestures_, so that it is also released after it.
    Ref<ZoneSpacePlayerInputGesture> receiver_;
    Ref<PlayerInputGesture> gestures_;
    Weak<engine::Node> firstModel_;
};

REGISTER_TYPE(CameraDemo);

}  // namespace diorama
