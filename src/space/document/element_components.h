#pragma once

#include <string>

#include "entity/dirty_component.h"
#include "entity/uniq_key_component.h"
#include "space/document/color_param.h"
#include "space/document/furniture_extra.h"

// The keys and the common values of a space's elements.

namespace diorama {

/// The key of a room.
struct SpaceIdDataComponent : UniqKeyComponent {
    using UniqKeyComponent::UniqKeyComponent;
    const std::string& SpaceId() const { return Id_string(); }
};

/// The key of a saved element: the object id of its record.
struct ObjectIdComponent : UniqKeyComponent {
    using UniqKeyComponent::UniqKeyComponent;
    const std::string& ObjId() const { return Id_string(); }
};

/// The key of an avatar. In a space it is "<space id>_<user id>".
struct AvatarUserIdComponent : UniqKeyComponent {
    using UniqKeyComponent::UniqKeyComponent;
    const std::string& UserId() const { return Id_string(); }
};

struct AssetIdComponent : CSODirtyComponent<std::string> {
    const std::string& AssetId() const { return Value(); }
    void SetAssetId(std::string id) { SetValue(std::move(id)); }
};

struct ColorParamComponent : CSODirtyComponent<ColorParam> {
    const diorama::ColorParam& ColorParam() const { return Value(); }
    void SetColorParam(const diorama::ColorParam& color) { SetValue(color); }
};

/// Who placed or sent a furniture.
struct OwnerUidComponent : CSODirtyComponent<std::string> {
    const std::string& UserId() const { return Value(); }
    void SetUserId(std::string id) { SetValue(std::move(id)); }
};

/// A furniture's open settings. Changing them announces nothing.
struct ExtraComponent : CSODirtyComponent<> {
    FurnitureExtra Extra;

    void SetValue(FurnitureExtra extra) { Extra = std::move(extra); }

    template <class T>
    std::optional<T> TryGetExtra(std::string_view key) const {
        return Extra.TryGet<T>(key);
    }

    /// A null value deletes the key.
    template <class T>
    void SetExtra(std::string_view key, const T& value) {
        Extra.Set(key, value);
    }
};

/// Where a block lies, in grid units.
struct PosComponent : CSODirtyComponent<Vector3Int, Vector3> {
    const Vector3Int& Pos() const { return Value1(); }
    void SetPos(const Vector3Int& pos) { SetValue1(pos); }
    const Vector3& Offset() const { return Value2(); }
    void SetOffset(const Vector3& offset) { SetValue2(offset); }
};

/// A block's index.
struct IndexComponent : CSODirtyComponent<int> {
    int index() const { return Value(); }
};

/// True while the element is being moved, which lifts it off its face.
struct EditStateComponent : CSODirtyComponent<bool> {
    bool IsEdit() const { return Value(); }
    void SetIsEdit(bool isEdit) { SetValue(isEdit); }
};

/// True once the element's view has loaded. A room waits for all of them.
struct CreateCompleteComponent : CSODirtyComponent<bool> {};

/// The same, as the personal zone collects it while it creates its rooms.
struct SpaceCreateCompleteFlagComponent : CSODirtyComponent<bool> {};

/// Announces a change whenever the personal zone becomes visible again. Its value means nothing.
struct ZoneOnVisibleMsgComponent : CSODirtyComponent<bool> {};

/// True on a zone that is built ahead of being shown.
struct SpacePreLoadComponent : CSODataComponent<bool> {};

struct ActivedComponent : CSODirtyComponent<bool> {};

}  // namespace diorama
