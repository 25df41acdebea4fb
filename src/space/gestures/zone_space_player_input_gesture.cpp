#include "space/gestures/zone_space_player_input_gesture.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/gestures/gesture_helper.h"
#include "space/gestures/layer_helper.h"

namespace diorama {

ZoneSpacePlayerInputGesture::ZoneSpacePlayerInputGesture(
    Ref<CObject> zoneCsoProxy, Ref<engine::Camera> camera,
    Ref<IZoneSpaceInputBrushAndOperation> zoneSpaceInputGestureType)
    : _camera(std::move(camera)),
      _zoneSpaceInputType(std::move(zoneSpaceInputGestureType)),
      _zoneCsoProxy(std::move(zoneCsoProxy)) {
    if (const auto type = _zoneSpaceInputType->GetCameraBursh(_zoneCsoProxy)) {
        _cameraBrush = type.make(_zoneCsoProxy);
    }
    if (const auto type = _zoneSpaceInputType->GetOperationNone(_zoneCsoProxy)) {
        _noneOperation = type.make(_zoneCsoProxy, nullptr);
    }
}

bool ZoneSpacePlayerInputGesture::IsOverUI() const {
    return GestureHelper::IsOverUI(_ignoreOverUITags);
}

Ref<CObject> ZoneSpacePlayerInputGesture::SelectCsObject(const Vector2& position,
                                                         const Ref<engine::Camera>& camera) {
    if (!_zoneSpaceInputType) return nullptr;
    const auto type = _zoneSpaceInputType->GetSelection(_zoneCsoProxy);
    if (!type) return nullptr;
    return GetOrAddSelectCObject(type)->SelectCsObject({position, 0}, camera, _zoneCsoProxy);
}

void ZoneSpacePlayerInputGesture::ProcessClickDown(const Vector2& pos) {
    if (_cameraBrush) _cameraBrush->OneFingerDown();
    const Ref<CObject> entity = SelectCsObject(pos, _camera);
    OnClickDown(entity);
}

template <class Start>
void ZoneSpacePlayerInputGesture::Click(const Vector2& pos, Start start) {
    if (IsOverUI() || !_zoneSpaceInputType) return;
    const Ref<CObject> entity = SelectCsObject(pos, _camera);
    if (!entity) {
        StopOperation();
        if (_cameraBrush) start(*_cameraBrush);
        if (_noneOperation) start(*_noneOperation);
        return;
    }
    const auto kind = entity->GetComp<SpaceCSOTypeComponent>();
    if (!kind || !_zoneSpaceInputType->IsExistOperation(kind->CSOType())) {
        StopOperation();
        return;
    }
    const auto type = _zoneSpaceInputType->GetOperationType(kind->CSOType(), _zoneCsoProxy, entity);
    if (!type) return;
    const auto operation = GetOrAddGestureOperation(type, entity);
    _curOperation = operation;
    start(*operation);
}

void ZoneSpacePlayerInputGesture::ProcessClick(const Vector2& pos) {
    struct {
        void operator()(IZoneSpaceGestureCameraBrush& camera) const { camera.Click(); }
        void operator()(IZoneSpaceGestureOperation& operation) const { operation.Start(); }
    } start;
    Click(pos, start);
}

void ZoneSpacePlayerInputGesture::ProcessDoubleClick(const Vector2& pos) {
    struct {
        void operator()(IZoneSpaceGestureCameraBrush& camera) const { camera.DobuleClick(); }
        void operator()(IZoneSpaceGestureOperation& operation) const { operation.StartDouble(); }
    } start;
    Click(pos, start);
}

void ZoneSpacePlayerInputGesture::ProcessPressing(const Vector2& pos) {
    if (IsOverUI() || !_zoneSpaceInputType) return;
    StopOperation();
    const Ref<CObject> entity = SelectCsObject(pos, _camera);
    const auto kind = entity ? entity->GetComp<SpaceCSOTypeComponent>() : nullptr;
    if (!kind || !_zoneSpaceInputType->IsExistBrush(kind->CSOType())) return;
    const auto type = _zoneSpaceInputType->GetBrushType(kind->CSOType(), _zoneCsoProxy, entity);
    if (!type) return;
    _curBrush = GetOrAddGestureBrush(type, entity);
    _curBrush->Start(pos);
}

void ZoneSpacePlayerInputGesture::ProcessDrag(const Vector2& pos) {
    StopOperation();
    if (_curBrush) {
        _curBrush->Update(pos);
        return;
    }
    if (_dragBrush) {
        ProcessPressing(pos);
        if (_curBrush) return;
    }
    if (_cameraBrush) _cameraBrush->UpdateDrag(pos);
}

void ZoneSpacePlayerInputGesture::ProcessDragEnd() {
    if (_curBrush) {
        std::exchange(_curBrush, nullptr)->End();
    } else if (_cameraBrush) {
        _cameraBrush->EndDrag();
    }
}

void ZoneSpacePlayerInputGesture::ProcessTwoFingerStart(const Vector2& pos1, const Vector2& pos2) {
    if (!_curBrush && _cameraBrush) _cameraBrush->StartTwoFiggerDrag(pos1, pos2);
}

void ZoneSpacePlayerInputGesture::ProcessTwoFinger(const Vector2& pos1, const Vector2& pos2) {
    StopOperation();
    if (_cameraBrush) _cameraBrush->UpdateTwoFingerDrag(pos1, pos2);
}

void ZoneSpacePlayerInputGesture::ProcessTwoFingerEnd() {
    if (!_curBrush && _cameraBrush) _cameraBrush->EndTwoFingerDrag();
}

void ZoneSpacePlayerInputGesture::Dispose() {
    _cameraBrush = nullptr;
    _curBrush = nullptr;
    _curOperation = nullptr;
    _noneOperation = nullptr;
    _allGestureBrushes.clear();
    _allGestureOperations.clear();
    _allSelectCObjects.clear();
    _zoneSpaceInputType = nullptr;
}

void ZoneSpacePlayerInputGesture::ProcessClick(CSOType csoType, const Ref<CObject>& target) {
    if (!_zoneSpaceInputType) return;
    if (!_zoneSpaceInputType->IsExistOperation(csoType)) {
        StopOperation();
        return;
    }
    if (const auto type = _zoneSpaceInputType->GetOperationType(csoType, _zoneCsoProxy, target)) {
        GetOrAddGestureOperation(type, target)->Start();
    }
}

Ref<IZoneSpaceGestureOperation> ZoneSpacePlayerInputGesture::GetOrAddGestureOperation(
    const OperationToolType& type, const Ref<CObject>& entity) {
    Ref<IZoneSpaceGestureOperation>& operation = _allGestureOperations[type.type];
    if (!operation) operation = type.make(_zoneCsoProxy, entity);
    const Ref<IZoneSpaceGestureOperation> found = operation;
    found->Reset(entity);
    return found;
}

Ref<IZoneSpaceGestureBrush> ZoneSpacePlayerInputGesture::GetOrAddGestureBrush(
    const BrushToolType& type, const Ref<CObject>& entity) {
    Ref<IZoneSpaceGestureBrush>& brush = _allGestureBrushes[type.type];
    if (!brush) brush = type.make(_zoneCsoProxy, entity);
    const Ref<IZoneSpaceGestureBrush> found = brush;
    found->Reset(entity);
    return found;
}

Ref<IZoneSpaceSelectCObject> ZoneSpacePlayerInputGesture::GetOrAddSelectCObject(
    const SelectToolType& type) {
    Ref<IZoneSpaceSelectCObject>& strategy = _allSelectCObjects[type.type];
    if (!strategy) strategy = type.make();
    return strategy;
}

void ZoneSpacePlayerInputGesture::StopOperation() {
    if (_curOperation) std::exchange(_curOperation, nullptr)->Stop();
}

Ref<CObject> LayerRaySelectCObject::SelectCsObject(const Vector3& position,
                                                   const Ref<engine::Camera>& camera,
                                                   const Ref<CObject>& zoneCsoProxy) {
    if (!camera || !zoneCsoProxy) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Vector2(position));
    if (const auto hit = engine::Physics::Raycast(ray, LayerHelper::PlayerLayer())) {
        if (const auto tag = hit->node->GetComponentInParent<BoxGetAvatar>()) {
            if (auto avatar =
                    zoneCsoProxy->GetChildByKey<AvatarUserIdComponent>(tag->m_strAvatarUid)) {
                return avatar;
            }
        }
    }
    if (const auto hit = engine::Physics::Raycast(ray, LayerHelper::FurnitureLayer())) {
        if (const auto tag = hit->node->GetComponentInParent<BoxGetFurniture>()) {
            return zoneCsoProxy->GetChildByKey<ObjectIdComponent>(tag->m_strEntityUid);
        }
    }
    return nullptr;
}

}  // namespace diorama
