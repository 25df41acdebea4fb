#pragma once

#include <optional>
#include <string>

#include "entity/data_component.h"
#include "space/document/space_enums.h"
#include "space/document/space_models.h"

// What a room keeps of its document, be it of a personal zone or of a hive.

namespace diorama {

/// The way that a room faces.
struct PersonalZoneAngleYDataComponent : CSODataComponent<> {
    float AngleY = 0;  ///< Degrees.

    void SetFaceAngleY(float angle) { AngleY = angle; }
};

struct PersonalZoneSpaceAreaTypeDataComponent : CSODataComponent<> {
    diorama::SpaceType SpaceType{};
};

/// The element lists of the room's latest document, shared with it.
class PersonalZoneSpaceMetaDataComponent : public CSODataComponent<> {
public:
    const Ref<diorama::SpaceMetaModel>& SpaceMetaModel() const { return meta_; }

    /// Ignores null.
    void SetValue(const Ref<ZoneSpaceModel>& document);

private:
    Ref<diorama::SpaceMetaModel> meta_;
};

struct PersonalZoneSpaceVersionDataComponent : CSODataComponent<> {
    int DataVersion = 0;
    int MinCodeVersion = 0;
    std::optional<std::string> MinApiVersion;

    void SetValue(const Ref<ZoneSpaceModel>& document);
};

/// Sets the room's meta and version components from the document.
void StoreRoomDocument(const Ref<CObject>& room, const Ref<ZoneSpaceModel>& document);

}  // namespace diorama
