#pragma once

#include <functional>

#include "entity/builder.h"
#include "space/document/space_models.h"

namespace diorama {

/// Builds a furniture, be it a chair, a table, a cube, a note or a gift, from its saved record, and
/// turns it back into one. Argument: the `Ref<SpaceFurnitureModel>`; builders derived from this one
/// take more.
///
///     const auto chair = CSO::CreateWithParent<FurnitureBuilder>(room, "", {record});
///     ...
///     document->FurnitureList.push_back(FurnitureBuilder::Export(chair, true));
///
/// Of the record's extra settings it reads and writes only "color" and the two keys of a DIY photo,
/// and keeps the others on the entity without saving them again.
class FurnitureBuilder : public ICSOBuilder {
public:
    /// Adds views to each new furniture, between its own view and its placement view.
    using ViewHook = std::function<void(const Ref<CObject>&)>;
    static void RegisterView(ViewHook hook);

    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// Brings a furniture in line with a record: its asset, room placement, gift status, users,
    /// owner, extra settings and, from the catalogue, its size, colour and DIY photo. The record's
    /// stacking is left for the grids to find again.
    static void SetData(const Ref<CObject>& cso, const Ref<SpaceFurnitureModel>& record);

    /// A record that later changes of the entity do not reach. Needs a room placement; one in the
    /// world is exported with ExportExtra. `withMaterialImage` adds the address of a DIY photo.
    static Ref<SpaceFurnitureModel> Export(const Ref<CObject>& cso, bool withMaterialImage);

    /// Only the colour and the DIY photo's parameters, for a gift that is posted.
    static Ref<SpaceFurnitureModel> ExportExtra(const Ref<CObject>& cso);

    /// A detached scratch entity with the data components only. The caller destroys it.
    static Ref<CObject> CopyData(const Ref<CObject>& cso);

protected:
    virtual void BuildCSOType(const Ref<CObject>& cso);
    virtual void BuildDataComponent(const Ref<CObject>& cso,
                                    const Ref<SpaceFurnitureModel>& furnitureInfo);
    /// Views only.
    virtual void BuildAbility(const Ref<CObject>& cso);
};

}  // namespace diorama
