#pragma once

#include "entity/builder.h"
#include "entity/forward.h"
#include "entity/state.h"
#include "space/document/space_models.h"

namespace diorama {

/// Builds a room of a personal zone from its room document, argument 0: its grids, element set,
/// abilities and states. On its first activation it loads its elements and waits in its create
/// state until every one has been created; then it rests in its preview state.
class PersonalZoneSpaceBuilder : public ICSOBuilder {
public:
    /// Throws unless argument 0 is a room document with a space id.
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// Keeps the document's lists and versions on the room.
    static void SetData(const Ref<CObject>& room, const Ref<ZoneSpaceModel>& document);
    /// The room document of what the room shows. Avatars are left null unless asked for.
    static Ref<ZoneSpaceModel> Export(const Ref<CObject>& room, bool isContainAvatar,
                                      bool withMaterialImage);
    /// Whether a room keeps a selection of its own. A zone's rooms do; an apartment's leave it to
    /// the apartment.
    enum class RoomSelection : bool { None, Own };
    /// The abilities of every room, in their order: live sync, elements, grids, avatars,
    /// furniture, containers, ornaments, placement sync, ray tests, grid views, interaction, the
    /// selection if asked for, and blocks.
    static void AddRoomAbilities(const Ref<CObject>& cso, RoomSelection selection);

protected:
    virtual void BuildDataComponent(const Ref<CObject>& cso);
    virtual void BuildViewComponent(const Ref<CObject>& cso);
    virtual void BuildAbility(const Ref<CObject>& cso);
    void BuildState(const Ref<CObject>& cso);

    Ref<ZoneSpaceModel> zoneSpaceModel;
};

/// The builder of every room of a personal zone: it faces 90° and carries the room's notes.
class PersonalZoneExpressionSpaceBuilder final : public PersonalZoneSpaceBuilder {
protected:
    void BuildDataComponent(const Ref<CObject>& cso) override;
    void BuildAbility(const Ref<CObject>& cso) override;
};

/// A room that faces 0°, as interactive rooms do; no personal zone makes one yet.
class PersonalZoneInteractiveSpaceBuilder final : public PersonalZoneSpaceBuilder {
protected:
    void BuildDataComponent(const Ref<CObject>& cso) override;
};

/// Loads the elements of the document it is given, then waits for all of them to be created.
class PersonalZoneSpaceCreateSpaceState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnUpdate() override;

    Ref<CSOCollection> allObjs_;
};

class PersonalZoneSpacePreviewState final : public CSOState {};
class PersonalZoneSpaceDestroyState final : public CSOState {};

/// The longest that a room opening behind its loading card waits for its avatars once its pieces
/// have loaded, in seconds of the frame clock; an avatar that has not come by then walks in later.
inline constexpr float kRoomAvatarWait = 2;

/// Whether every member's creation flag of type `Flag` is set; true for an empty collection.
template <class Flag>
bool AllCreated(const CSOCollection& collection);

}  // namespace diorama
