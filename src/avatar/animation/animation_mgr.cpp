/*
 * Pairs pooled players with the units that they drive, ticks the units and combines body masks. A
 * Create call takes a fresh player, finds or maps the unit of its id, and hands the player a
 * callback that later removes that unit. Update walks both unit maps, avatars before props. The
 * mask functions work from one table of body parts, whose order the loaded masks share.
 */
#include "avatar/animation/animation_mgr.h"

#include "avatar/animation/animation_util.h"
#include "avatar/animation/unit_players.h"
#include "base/snapshot.h"
#include "engine/scene/assets.h"
#include "kit/app_entry.h"
#include "kit/object_pools.h"

namespace diorama {
namespace {

// Ties a body part to its mask asset and its clothes. The two bit fields count different things:
// `bit` is a flag among body parts, `dressSlots` a set of dress slots. A slot may belong to two
// parts, as 0xC00 does to both halves of the trunk.
struct BodyPart {
    SlotBites bit;
    std::string_view mask;
    SlotBites dressSlots;
};

constexpr std::string_view kMasksPath = "AvatarMasks/";
constexpr std::array<BodyPart, 7> kBodyParts{{
    {{0x40}, "a1", {0xFFFFEFE000000130}},  // Head
    {{0x10}, "a2", {0x0000000019500080}},  // Left hand
    {{0x20}, "a3", {0x0000000006B00040}},  // Right hand
    {{0x08}, "a4", {0x00000010E0000E00}},  // Upper trunk
    {{0x04}, "a5", {0x0000000C00000C00}},  // Lower trunk
    {{0x02}, "a6", {0x00000002000AB000}},  // Left leg
    {{0x01}, "a7", {0x0000000100057000}},  // Right leg
}};

/// A pooled object that nobody holds any longer: a former user must never reach the next one's.
template <class T>
Ref<T> TakeUnused() {
    while (true) {
        Ref<T> object = ObjectPoolsFacade::GetInstance<T>();
        // A count of 1 means that this Ref is the only one. An object that is still held elsewhere
        // is let go here and the next one is tried.
        if (object->ReferenceCount() == 1) return object;
    }
}

/// A player of the unit of that id, which is mapped if need be. The unit is not initialised.
template <class Player, class Unit, class Units>
std::pair<Ref<Player>, Ref<Unit>> Wrap(Units& units, const std::string& id,
                                       Action<const std::string&> removeUnit) {
    const Ref<Player> player = TakeUnused<Player>();
    player->Clear();
    // An unknown id gets an empty entry, which the next line fills through this reference. A known
    // id keeps its unit, so both players share it.
    auto& mapped = units[id];
    if (!mapped) mapped = TakeUnused<Unit>();
    const Ref<Unit> unit = mapped.template Cast<Unit>();
    player->InitInstance(unit, std::move(removeUnit));
    return {player, unit};
}

}  // namespace

std::string OrmAnimationMgr::CalHashId(std::string_view id, int instanceId) {
    // For example, "chair" and 12 give "chair_12".
    return fmt::format("{0}_{1}", id, instanceId);
}

void OrmAnimationMgr::InitInstance() {
    AppEntry::RegisterUpdate({this, &OrmAnimationMgr::Update});
    LoadMaskTemplate();
}

void OrmAnimationMgr::Dispose() {
    // Has to name the same object and method as the registration in InitInstance.
    AppEntry::UnRegisterUpdate({this, &OrmAnimationMgr::Update});
}

// Units

Ref<IAnimationPlayer> OrmAnimationMgr::CreateAvatarAnimationWrap(
    const std::string& id, const Ref<IAvatarContentProvider>& dressUpContext) {
    const auto [player, unit] = Wrap<AvatarAnimationPlayer, AvatarAnimationUnit>(
        avatarAnimUnits_, id, {this, &OrmAnimationMgr::RemoveAvatarAnimationUnit});
    // Runs for a unit that was already mapped as well, which is how a second request resets it.
    unit->Init(id, dressUpContext);
    return player;
}

Ref<IAnimationPlayer> OrmAnimationMgr::CreatePropAnimationWrap(const std::string& id) {
    const auto [player, unit] = Wrap<PropAnimationPlayer, PropAnimationUnit>(
        propAnimUnits_, id, {this, &OrmAnimationMgr::RemovePropAnimationUnit});
    unit->Init(id);
    return player;
}

bool OrmAnimationMgr::Remove(Units& units, const std::string& id) {
    // This Ref keeps the unit alive once its entry is erased. The entry goes before Dispose, so a
    // nested call to remove the same id finds nothing and returns false.
    const Ref<AnimationUnit> unit = units.Get(id);
    if (!unit) return false;
    units.erase(id);
    unit->Dispose();
    ObjectPoolsFacade::ReleaseIns(unit);
    return true;
}

void OrmAnimationMgr::Update() {
    // The tick runs over a copy, so a unit's Update may add or remove units without upsetting the
    // loop. One removed during the pass is still alive and gets its turn.
    ScratchVector<Ref<AnimationUnit>> units;
    for (const Units* map : {&avatarAnimUnits_, &propAnimUnits_}) {
        for (const auto& [id, unit] : *map) units.push_back(unit);
    }
    for (const Ref<AnimationUnit>& unit : units) unit->Update();
}

// Body parts

void OrmAnimationMgr::LoadMaskTemplate() {
    for (std::size_t part = 0; part < kBodyParts.size(); ++part) {
        maskPartSlotTemplate_[part] = engine::BuiltInResources().TryLoad<engine::BodyMask>(
            fmt::format("{}{}", kMasksPath, kBodyParts[part].mask));
    }
}

Ref<engine::BodyMask> OrmAnimationMgr::GetCombineMaskBySlotBites(SlotBites slotBites) {
    if (slotBites.IsZero()) return nullptr;
    // The entry is made first and filled below, so each combination is worked out once, even if
    // its result is empty.
    const auto [cached, isNew] = combineMaskCache_.try_emplace(slotBites);
    if (!isNew) return cached->second;

    std::vector<Ref<engine::BodyMask>> masks;
    for (std::size_t part = 0; part < kBodyParts.size(); ++part) {
        // For 0x30 this gathers the masks of the two hands, a2 and a3.
        if (kBodyParts[part].bit.Conflict(slotBites)) masks.push_back(maskPartSlotTemplate_[part]);
    }
    return cached->second = AnimationUtil::CombineMasks(masks);
}

SlotBites OrmAnimationMgr::GetCombineClothBites(SlotBites bodySlotBites) {
    SlotBites slots;
    for (const BodyPart& part : kBodyParts) {
        // For 0x03, both legs, 0x2000AB000 and 0x100057000 combine to 0x3000FF000.
        if (part.bit.Conflict(bodySlotBites)) slots |= part.dressSlots;
    }
    return slots;
}

}  // namespace diorama
