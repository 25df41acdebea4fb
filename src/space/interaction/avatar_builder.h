#pragma once

#include "entity/builder.h"
#include "space/document/space_models.h"
#include "space/elements/prop_conf_component.h"

namespace diorama {

/// Builds an avatar of a space from its saved record, and turns it back into one. Argument: the
/// `Ref<SpaceAvatarModel>`. The avatar stands on the floor (FaceY) whatever the record's direction,
/// and its size comes from what it plays; it is keyed by "<space id>_<user id>".
///
///     const auto avatar = CSO::CreateWithParent<AvatarBuilder>(room, "", {record});
///     ...
///     document->AvatarList.push_back(AvatarBuilder::Export(avatar));
class AvatarBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// Brings an avatar in line with a record: placement, size, seats, held props, bag furniture
    /// and motions. The record's maps are copied: they are values in the record.
    static void SetData(const Ref<CObject>& cso, const SpaceAvatarModel& userAvatarInfo);

    /// A record that later changes of the avatar do not reach, keyed by the real user id. Play
    /// options are not saved. A null avatar gives a new empty record; a partial one, what it has.
    static Ref<SpaceAvatarModel> Export(const Ref<CObject>& cso);

    /// A copy of a record, without the play options.
    static Ref<SpaceAvatarModel> CopyModel(const SpaceAvatarModel& model);

    /// A detached scratch entity with the data components only, keyed "_<user id>". The caller
    /// destroys it.
    static Ref<CObject> CopyData(const Ref<CObject>& cso);

protected:
    virtual void BuildDataComponent(const Ref<CObject>& cso,
                                    const Ref<SpaceAvatarModel>& userAvatarInfo);
    /// Views only.
    virtual void BuildAbility(const Ref<CObject>& cso);
};

/// What grid and seat code ask of an avatar as if it were a prop: its size, no stacking, standing
/// on its foot, and no seat. Avatars carry one as their PropConfComponent.
class AvatarConfComponet final : public PropConfComponent {
public:
    Weak<CObject> avatar;

    StackType GetStackType() const override { return StackType::None; }
    Vector3Int GetSize() const override;
    bool IsZeroThick() const override { return false; }
    bool CanRotation() const override { return true; }
    FurnitureSize GetAllSize() const override { return {GetSize(), {}, {}}; }
    int GetPropType() const override { return 1; }
    bool GetRootAtFoot() const override { return true; }
    bool IsCube() const override { return false; }
    bool IsCloth() const override { return false; }
    bool CanInteraction() const override { return false; }
};

}  // namespace diorama
