/*
 * Lets a pointer drag one piece of furniture over the grid of a bare room. Start builds the room
 * entity, a block and the pieces, and keeps the first piece as the one to drag. In Update a press
 * takes it off the grid, a ray from the camera moves it, and a release lays it down again, either
 * where it is or, if it does not fit, where it came from. Between press and release the piece is
 * off the grid, and its own placement component carries its position.
 */
#include "app/demos/demo_room.h"
#include "catalog/schema_tool.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/space_const.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/place_obj_view.h"
#include "space/grid/ray_test_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/furniture_outline_view.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/grid/views/space_grid_view_ability.h"
#include "space/grid/views/wall_view.h"

namespace diorama {

/// A room of one block with no editor: a finger drags the first piece over the floor.
class GridDemo final : public engine::Behaviour {
public:
    struct Piece {
        // Serves as a pattern: AddPiece clones it under the new entity and leaves the node itself
        // alone.
        Ref<engine::Node> model;
        Vector3Int size;
        Vector3Int position;
        FIELDS(model, size, position)
    };

    Weak<engine::Camera> camera;
    std::vector<Piece> pieces;
    FIELDS(camera, pieces)

private:
    void Start() override {
        SchemaTool::OnInitConfTable();
        room_ = CSO::Create("room");
        room_->AddContext<SpaceTransformContext>()->SpaceTransform = room_->Transform();
        grid_ = room_->AddAbility<SpaceGridAbility>();
        rays_ = room_->AddAbility<RayTestAbilityComponet>();
        aids_ = room_->AddAbility<SpaceGridViewAbility>();
        room_->AddView<SpacePlaceableObjSyncView>();
        room_->Active(true);

        AddDemoBlock(room_);

        for (const Piece& piece : pieces) {
            const auto element = AddPiece(piece);
            // The first piece stays the dragged one; later ones only take up room on the grid.
            if (!dragged_) dragged_ = element;
        }
        // Needs at least one entry in `pieces`, since the outline is made for the dragged piece.
        outline_ = New<FurnitureOutlineView>(dragged_->Transform());
    }

    void Update() override {
        const auto placement = dragged_->GetComp<SpacePlacementComponent>();
        if (engine::Input::PointerPressed()) {
            // Kept before the piece is lifted, as the moves that follow overwrite its placement. A
            // press anywhere lifts it, not only one on the piece.
            home_ = placement->GetPlacement();
            grid_->CollectObject(dragged_);
            SetLifted(true);
        }
        // When the ray finds no place, the piece, the aids and the outline stay as they were last
        // set.
        if (const auto under = rays_->GetPlacementByRay(
                dragged_, RayTestAbilityComponet::Flag::YGround, {}, camera.Lock())) {
            placement->SetPlacement(*under);
            aids_->ShowPlace(dragged_, *under);
            // The outline is rebuilt at each move because the answer may have changed; true is
            // passed when the piece does not fit.
            outline_->RemoveOutline();
            outline_->AddOutline(!grid_->CheckSpace(dragged_));
        }
        if (engine::Input::PointerReleased()) {
            // Runs after the move above, so the check covers this frame's position. A piece
            // dragged from A onto an occupied B goes back to A.
            grid_->LayDownObject(dragged_,
                                 grid_->CheckSpace(dragged_) ? placement->GetPlacement() : home_);
            SetLifted(false);
            aids_->HidePlace();
            outline_->RemoveOutline();
        }
    }

    void OnDestroy() override {
        // Null when the object goes before Start has run.
        if (room_) room_->Destroy();
    }

    void SetLifted(bool lifted) {
        dragged_->GetComp<EditStateComponent>()->SetIsEdit(lifted);
        // The tween is off while the piece is held and on again once it is laid down.
        dragged_->GetComp<FurnitureMoveTweenOptions>()->SetWithTween(!lifted);
    }

    Ref<CObject> AddPiece(const Piece& piece) {
        const auto element = CSO::CreateWithParent(room_, "piece");
        // The id is the model's name, so models with distinct names are needed for distinct ids.
        element->AddComp<ObjectIdComponent>(piece.model->Name());
        element->AddComp<SpacePlacementComponent>();
        element->AddComp<SizeComponent>()->SetSize(piece.size);
        element->AddComp<EditStateComponent>();
        element->AddComp<FurnitureMoveTweenOptions>();
        element->AddComp<CreateCompleteComponent>();
        element->AddView<PlaceObjViewComponent>()->root =
            piece.model->Instantiate(element->Transform());
        // Comes last, when the size and placement that describe the piece to the grid are in
        // place.
        grid_->LayDownObject(element, {piece.position, FaceDirection::FaceY});
        return element;
    }

    Ref<CObject> room_;
    Ref<CObject> dragged_;
    Ref<SpaceGridAbility> grid_;
    Ref<RayTestAbilityComponet> rays_;
    Ref<SpaceGridViewAbility> aids_;
    Ref<FurnitureOutlineView> outline_;
    FurniturePlacement home_;
};

REGISTER_TYPE(GridDemo);

}  // namespace diorama
