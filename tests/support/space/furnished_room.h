#pragma once

#include <string>

#include "space/document/space_models.h"

namespace diorama {
class CObject;
}

namespace test {

/// A room with the abilities that a zone gives it, built from documents by the element set. It
/// needs a running engine with the sample pack, and is destroyed with this.
class FurnishedRoom {
public:
    FurnishedRoom();
    /// As the room of that zone, under it, with the space id "room" and a grid view, as a zone's
    /// own room has them for its tools.
    explicit FurnishedRoom(const base::Ref<diorama::CObject>& zone);
    ~FurnishedRoom();

    /// Builds the room's first children from the document.
    void Load(const base::Ref<diorama::ZoneSpaceModel>& document) const;
    /// Brings them in line with a newer one.
    void Update(const base::Ref<diorama::ZoneSpaceModel>& document) const;

    /// Null if there is none, or it has been destroyed.
    base::Ref<diorama::CObject> Furniture(std::string_view objectId) const;

    /// The furniture as "<asset>@x,y,z/direction/rotation", sorted: what two rooms must agree on.
    std::vector<std::string> Layout() const;

    base::Ref<diorama::CObject> cso;
};

/// A document of `blocks` by `blocks` blocks of the default shell.
base::Ref<diorama::ZoneSpaceModel> ShellDocument(int blocks);

/// A furniture record of a sample prop.
base::Ref<diorama::SpaceFurnitureModel> Record(
    std::string objectId, std::string assetId, const base::Vector3Int& position,
    diorama::FaceDirection face = diorama::FaceDirection::FaceY,
    diorama::ObjRotation rotation = diorama::ObjRotation::Zero);

}  // namespace test
