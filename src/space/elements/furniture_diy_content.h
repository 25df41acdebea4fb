#pragma once

#include <optional>
#include <string>

#include "base/record.h"
#include "entity/dirty_component.h"
#include "space/document/furniture_extra.h"

namespace diorama {

/// A picture chosen for a DIY prop: an official one when `confId` is above 0, else the user's own.
struct DiyImageSelectModel {
    int ConfId = 0;
    std::string ImagePath;
    FIELDS((ConfId, "confId"), (ImagePath, "path"))

    bool IsOfficialImage() const { return ConfId > 0; }
};

/// The photo that a prop with an editable texture shows, or none. The furniture's view follows it.
class SpaceFurnitureDiyContentComponent
    : public CSODirtyComponent<std::optional<SpaceFurnitureDiyContentModel>> {
public:
    /// What the user has just picked, before it is put on the prop.
    std::optional<DiyImageSelectModel> CurrentImageModel;
};

}  // namespace diorama
