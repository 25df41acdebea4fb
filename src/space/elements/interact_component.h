#pragma once

#include <optional>
#include <string>

#include "entity/dirty_component.h"
#include "space/document/space_models.h"

namespace diorama {

/// Who sits on and holds what. A furniture's entries are keyed by avatar id, and an avatar's by the
/// furniture's object id. Each operation that changes a map announces it.
class InteractComponent : public CSODirtyComponent<> {
public:
    SpaceSitMap Sit;
    SpaceHoldMap Hold;

    /// A missing map counts as an empty one.
    virtual void SetValue(std::optional<SpaceSitMap> sitBy, std::optional<SpaceHoldMap> holdBy);

    /// An empty id is ignored.
    void SetSit(std::string_view id, int posIndex, int animIndex);
    const SpaceSitModel* TryGetSit(std::string_view id) const { return Sit.Find(id); }
    std::optional<std::pair<std::string, SpaceSitModel>> GetFirstSitInfo() const;
    void SitRemove(std::string_view id);
    virtual void ClearSitInfo();

    void SetHold(std::string_view id, int animIndex);
    const SpaceHoldModel* TryGetHold(std::string_view id) const { return Hold.Find(id); }
    void HoldRemove(std::string_view id);
};

/// A furniture's users and its highlight. Only the setters announce a change, and they always do.
class FurnitureInteractComponent : public InteractComponent {
public:
    bool ShowOutLine = false;
    bool isRed = false;        ///< The outline is a warning.
    bool ShowSitView = false;  ///< A seat is marked.
    int ShowSitIndex = 0;

    void SetShowOutLine(bool show, bool red = false);
    void SetShowSitView(bool show);
    void SetShowSitIndex(int index);
};

class FurnitureOutlineView;

/// The outline drawn round a furniture or an avatar. Its maps serve nothing.
class FurnitureOutlineViewComponent : public InteractComponent {
public:
    Ref<FurnitureOutlineView> furnitureOutlineView;

    /// Announces the change.
    void SetFurnitureOutlineView(Ref<FurnitureOutlineView> view) {
        furnitureOutlineView = std::move(view);
        ForceDirty();
    }
};

/// A one-shot flag, which no furniture carries yet.
struct FurnitureRefreshViewCollider : CSOOnceComponent<bool> {};

}  // namespace diorama
