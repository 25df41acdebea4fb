#pragma once

#include <functional>

#include "base/math.h"
#include "base/object.h"
#include "base/ordered_map.h"
#include "base/type_info.h"
#include "engine/render/forward.h"
#include "entity/forward.h"
#include "space/document/kind_markers.h"

// The tools that a zone's gestures drive: brushes for drags, operations for clicks, the camera
// tool, and the picking strategy. A zone's input table names them by tool type, and the receiver
// makes one of each type on first use.

namespace diorama {

/// A drag tool.
class IZoneSpaceGestureBrush : public Object {
public:
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Start(const Vector2& pos) = 0;
    virtual void Update(const Vector2& pos) = 0;
    virtual void End() = 0;
    virtual void Reset(const Ref<CObject>& brushCObject) = 0;
};

/// What the camera does with the gestures that no element takes.
class IZoneSpaceGestureCameraBrush : public Object {
public:
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void OneFingerDown() = 0;
    virtual void Click() = 0;
    virtual void DobuleClick() = 0;
    virtual void UpdateDrag(const Vector2& pos) = 0;
    virtual void EndDrag() = 0;
    virtual void StartTwoFiggerDrag(const Vector2& pos1, const Vector2& pos2) = 0;
    virtual void UpdateTwoFingerDrag(const Vector2& pos1, const Vector2& pos2) = 0;
    virtual void EndTwoFingerDrag() = 0;
};

/// A click tool.
class IZoneSpaceGestureOperation : public Object {
public:
    virtual void Start() = 0;
    virtual void StartDouble() = 0;
    virtual void Stop() = 0;
    virtual void Reset(const Ref<CObject>& brushCObject) = 0;
};

/// Finds the entity under a screen point.
class IZoneSpaceSelectCObject : public Object {
public:
    virtual Ref<CObject> SelectCsObject(const Vector3& position, const Ref<engine::Camera>& camera,
                                        const Ref<CObject>& zoneCsoProxy) = 0;
};

/// A kind of tool and how to make one: what an input table answers with. Empty for none.
template <class Tool, class... Params>
struct GestureToolType {
    const TypeInfo* type = nullptr;
    Ref<Tool> (*make)(Params...) = nullptr;

    /// `T` is made with exactly these arguments.
    template <std::derived_from<Tool> T>
    static GestureToolType Of() {
        return {&TypeOf<T>(), [](Params... params) -> Ref<Tool> { return New<T>(params...); }};
    }

    explicit operator bool() const { return type != nullptr; }
};

/// Made with the zone and the picked entity.
using BrushToolType = GestureToolType<IZoneSpaceGestureBrush, Ref<CObject>, Ref<CObject>>;
/// Made with the zone and the picked entity; the none-operation with no entity.
using OperationToolType = GestureToolType<IZoneSpaceGestureOperation, Ref<CObject>, Ref<CObject>>;
/// Made with the zone.
using CameraToolType = GestureToolType<IZoneSpaceGestureCameraBrush, Ref<CObject>>;
using SelectToolType = GestureToolType<IZoneSpaceSelectCObject>;

/// Which tools a zone has for each kind of element; it may answer by zone state and entity. Every
/// table gives a camera tool and a none-operation.
class IZoneSpaceInputBrushAndOperation : public Object {
public:
    virtual bool IsExistOperation(CSOType csoType) const = 0;
    virtual OperationToolType GetOperationType(CSOType csoType, const Ref<CObject>& zone,
                                               const Ref<CObject>& brushCObject) const = 0;
    virtual bool IsExistBrush(CSOType csoType) const = 0;
    virtual BrushToolType GetBrushType(CSOType csoType, const Ref<CObject>& zone,
                                       const Ref<CObject>& brushCObject) const = 0;
    virtual CameraToolType GetCameraBursh(const Ref<CObject>& zone) const = 0;
    virtual OperationToolType GetOperationNone(const Ref<CObject>& zone) const = 0;
    virtual SelectToolType GetSelection(const Ref<CObject>& zone) const = 0;
    virtual void Dispose() {}
};

/// An input table kept as rules: for each kind of element, one rule for clicks and one for drags
/// that names the tool for that target in the zone's state, or none. A scene's table fills both
/// in its constructor and gives the camera tool, the none-operation and the selection itself.
class ZoneSpaceInputRules : public IZoneSpaceInputBrushAndOperation {
public:
    /// The rule of one kind of element: the tool for that target in the zone's state, or none.
    template <class ToolType>
    using OperationAndBrushDelegate =
        std::function<ToolType(const Ref<CObject>& zone, const Ref<CObject>& target)>;

    bool IsExistOperation(CSOType csoType) const final {
        return InputOperationTypes.contains(csoType);
    }
    /// Throws for a kind that IsExistOperation denies.
    OperationToolType GetOperationType(CSOType csoType, const Ref<CObject>& zone,
                                       const Ref<CObject>& brushCObject) const final;
    bool IsExistBrush(CSOType csoType) const final { return InputBrushTypes.contains(csoType); }
    /// Throws for a kind that IsExistBrush denies.
    BrushToolType GetBrushType(CSOType csoType, const Ref<CObject>& zone,
                               const Ref<CObject>& brushCObject) const final;
    /// Clears both tables.
    void Dispose() override;

    OrderedMap<CSOType, OperationAndBrushDelegate<OperationToolType>> InputOperationTypes;
    OrderedMap<CSOType, OperationAndBrushDelegate<BrushToolType>> InputBrushTypes;
};

enum class BrushDirection { None, Left, Right };

/// The base of every brush: it tracks the horizontal direction of the last move.
class ZoneSpaceZoneSpaceGestureBrush : public IZoneSpaceGestureBrush {
public:
    ZoneSpaceZoneSpaceGestureBrush(Ref<CObject> zoneMain, Ref<CObject> brushCObject)
        : ZoneMainCso(std::move(zoneMain)), BrushCObject(std::move(brushCObject)) {}

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void Start(const Vector2& pos) override;
    void Update(const Vector2& pos) override;
    void End() override { OnEnd(); }
    void Reset(const Ref<CObject>& brushCObject) override;
    void UpdateDirection(const Vector2& pos);

    Ref<CObject> ZoneMainCso;
    Ref<CObject> BrushCObject;
    diorama::BrushDirection BrushDirection = diorama::BrushDirection::None;

protected:
    virtual void OnStart(const Vector2& pos) = 0;
    virtual void OnUpdate(const Vector2& pos) = 0;
    virtual void OnEnd() = 0;
    virtual void OnReset() {}

    Vector2 prevPosition_{0};

private:
    bool enabled_ = false;
};

/// The base of every operation.
class ZoneSpaceZoneSpaceGestureOperation : public IZoneSpaceGestureOperation {
public:
    ZoneSpaceZoneSpaceGestureOperation(Ref<CObject> zone, Ref<CObject> brushCObject)
        : ZoneCObject(std::move(zone)), BrushCObject(std::move(brushCObject)) {}

    void Start() override { OnStart(); }
    void StartDouble() override { OnStartDouble(); }
    void Stop() override { OnStop(); }
    void Reset(const Ref<CObject>& brushCObject) override {
        BrushCObject = brushCObject;
        OnReset();
    }

    /// False for a click within ClickGap seconds of real time after the last accepted one.
    bool IsCanClickByTime();

    Ref<CObject> ZoneCObject;
    Ref<CObject> BrushCObject;
    float ClickGap = 0.3f;
    bool Enabled = false;

protected:
    virtual void OnStart() = 0;
    virtual void OnStartDouble() = 0;
    virtual void OnStop() = 0;
    virtual void OnReset() {}

private:
    float lastTime_ = 0;
};

}  // namespace diorama
