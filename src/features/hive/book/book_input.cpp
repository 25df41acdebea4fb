/*
 * Routes touches to the activity book while it is out. The two functions at the end choose the
 * brush and the selection by the book's step; the brush then judges a drag when it starts, follows
 * its x position, and calls FlipBook when it ends. Both tools find what lies under the finger by a
 * ray through the space UI layer.
 */
#include "features/hive/book/book_input.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/camera/zone_camera.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/gestures/layer_helper.h"

namespace diorama {

namespace {

using StepType = HiveZoneActivityBookAbility::StepType;

// A null zone or one without the ability reads as None, the same as a book that is not out.
StepType StepOf(const Ref<CObject>& zone) {
    const auto book = zone ? zone->GetAbility<HiveZoneActivityBookAbility>() : nullptr;
    return book ? book->CurrStepType() : StepType::None;
}

}  // namespace

void HiveZoneBurshBook::OnStart(const Vector2& pos) {
    // True means that this drag is ignored to its end, even if the book reaches Showed meanwhile.
    // Past the return below, ZoneMainCso is known to be non-null.
    isExcute_ = StepOf(ZoneMainCso) != StepType::Showed;
    if (isExcute_) return;
    // Cleared before the camera lookup, so a drag without a camera or beside the pages can't reuse
    // the page of the previous one.
    startPage_ = StartPage::None;
    initPosX_ = currentPosX_ = pos.x;
    const auto create = ZoneMainCso->GetAbility<HiveZoneCreateCameraAbility>();
    const auto camera = create ? create->Camera() : nullptr;
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(pos);
    for (const auto& hit : engine::Physics::RaycastAll(ray, LayerHelper::SpaceUI3DLayerMask())) {
        const std::string& name = hit.collider->GetNode()->Name();
        if (name == "book_shu01") {
            startPage_ = StartPage::Left;
            return;
        }
        if (name == "book_shu02") {
            startPage_ = StartPage::Right;
            return;
        }
    }
}

void HiveZoneBurshBook::OnUpdate(const Vector2& pos) {
    if (!isExcute_) currentPosX_ = pos.x;
}

void HiveZoneBurshBook::OnEnd() {
    if (isExcute_ || startPage_ == StartPage::None) return;
    const float distance = currentPosX_ - initPosX_;
    // Looked up again, as the ability may have left the zone during the drag.
    const auto book = ZoneMainCso->GetAbility<HiveZoneActivityBookAbility>();
    if (!book) return;
    // From x 300 to 390 is 90 pixels and turns to the older activity; exactly 80 either way turns
    // nothing.
    if (distance > kFlipDistance) {
        book->FlipBook(true);
    } else if (distance < -kFlipDistance) {
        book->FlipBook(false);
    }
}

Ref<CObject> HiveZoneAcitivtySelection::SelectCsObject(const Vector3& position,
                                                       const Ref<engine::Camera>& camera,
                                                       const Ref<CObject>& zoneCsoProxy) {
    if (!camera || !zoneCsoProxy) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Vector2(position));
    for (const auto& hit : engine::Physics::RaycastAll(ray, LayerHelper::SpaceUI3DLayerMask())) {
        const auto node = hit.collider->GetNode();
        if (const auto marker = node->GetComponentInChildren<BoxGetFurniture>()) {
            // The first marked hit decides: if the zone has no child with that id, later hits are
            // not tried.
            return zoneCsoProxy->GetChildByKey<ObjectIdComponent>(marker->m_strEntityUid);
        }
    }
    return nullptr;
}

BrushToolType HiveBookBrushType(const Ref<CObject>& zone) {
    // An empty type means that the book claims no input. Every other step returns the brush, so
    // drags during the flight or a page turn reach it and are ignored there.
    if (StepOf(zone) == StepType::None) return {};
    return BrushToolType::Of<HiveZoneBurshBook>();
}

SelectToolType HiveBookSelectionType(const Ref<CObject>& zone) {
    if (StepOf(zone) == StepType::None) return {};
    return SelectToolType::Of<HiveZoneAcitivtySelection>();
}

}  // namespace diorama
