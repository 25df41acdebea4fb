#include "space/elements/zone_gift_components.h"

#include <array>

#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/cso_faster.h"

namespace diorama {

void PersonalZoneDIYGiftDataComponent::Init() {
    GiftBoxList = {{{16, 1, 4}, nullptr}, {{16, 1, 8}, nullptr}, {{16, 1, 12}, nullptr},
                   {{0, 1, 16}, nullptr}, {{4, 1, 16}, nullptr}, {{8, 1, 16}, nullptr},
                   {{12, 1, 16}, nullptr}};
}

void PersonalZoneDIYGiftDataComponent::FitBeside(int edgeX, int edgeZ, float aspect) {
    // A room this large is framed by its height: on a tall screen only the middle of its front
    // edges shows, with the photo button at the right; on a wider one more of them shows, but the
    // front corner comes down to the decorating button. The boxes stand in a row against both
    // front edges, on the ground that the floor shows behind them, as the slots beside a room of
    // one block do: four along x = edgeX, then three along z = edgeZ, each from the far end
    // towards the corner, far enough from the next along its edge that no two meet on the screen.
    // On a tall screen the rows reach the corner, four cells apart; on a wide one they keep six
    // cells from it, clear of the button, and five apart, so that the faces over them keep apart
    // too. The cells are offsets from the front corner.
    using Row = std::array<Vector3Int, kSlotCount>;
    static constexpr Row kTall{{
        {0, 1, -15},  // First row, along the left front edge.
        {0, 1, -11},
        {0, 1, -7},
        {0, 1, -3},
        {-9, 1, 0},  // Second row, along the right front edge.
        {-5, 1, 0},
        {-1, 1, 0},
    }};
    static constexpr Row kWide{{
        {0, 1, -21},
        {0, 1, -16},
        {0, 1, -11},
        {0, 1, -6},
        {-16, 1, 0},
        {-11, 1, 0},
        {-6, 1, 0},
    }};
    const Row& kBesideCorner = aspect >= kWideAspect ? kWide : kTall;
    bool moved = BoxSize != kBesideRoomBoxSize;
    BoxSize = kBesideRoomBoxSize;
    for (std::size_t index = 0; index < GiftBoxList.size() && index < kBesideCorner.size();
         ++index) {
        GiftBoxSlot& slot = GiftBoxList[index];
        const Vector3Int cell = Vector3Int(edgeX, 0, edgeZ) + kBesideCorner[index];
        const bool same = cell == slot.cell;
        slot.cell = cell;
        moved = moved || !same;
        if (slot.box && !slot.box->Destroying()) {
            slot.box->GetOrAddComp<SizeComponent>()->SetSize(BoxSize);
            if (const auto placement = slot.box->GetComp<WorldPlacementComponent>()) {
                placement->SetPos(cell);
            }
        }
    }
    AvatarPos.x = edgeX;
    GiftPreviewPos = {edgeX, GiftPreviewPos.y, edgeZ};
    if (moved) ForceDirty();
}

bool PersonalZoneDIYGiftDataComponent::AddBoxGrid(const Ref<CObject>& obj) {
    const auto free = std::ranges::find(GiftBoxList, nullptr, &GiftBoxSlot::box);
    if (free == GiftBoxList.end()) return false;
    free->box = obj;
    const Weak<CObject> box = obj;
    boxDestroyed_.push_back(obj->OnDestroy.Connect({this, [this, box] {
                                                        if (const auto gone = box.Lock()) {
                                                            RemoveBox(gone);
                                                        }
                                                    }}));
    ForceDirty();
    return true;
}

void PersonalZoneDIYGiftDataComponent::RemoveBox(const Ref<CObject>& obj) {
    const auto slot = std::ranges::find(GiftBoxList, obj, &GiftBoxSlot::box);
    if (!obj || slot == GiftBoxList.end()) return;
    slot->box = nullptr;
    ForceDirty();
}

bool PersonalZoneDIYGiftDataComponent::HasEmptyBox() const {
    return std::ranges::any_of(GiftBoxList, [](const GiftBoxSlot& slot) { return !slot.box; });
}

bool PersonalZoneDIYGiftDataComponent::TryFindBox(std::string_view objId, Ref<CObject>& obj) const {
    for (const auto& slot : GiftBoxList) {
        if (!slot.box) continue;
        const auto id = FastFurniture(slot.box).ObjectId();
        if (id && id->ObjId() == objId) {
            obj = slot.box;
            return true;
        }
    }
    obj = nullptr;
    return false;
}

void PersonalZoneDIYGiftDataComponent::SetPreview(const Ref<CObject>& obj) {
    if (GiftPreviewObj && GiftPreviewObj == obj) return;
    GiftPreviewObj = obj;
    ForceDirty();
}

void PersonalZoneDIYGiftDataComponent::ClearPreview() {
    if (!GiftPreviewObj) return;
    GiftPreviewObj = nullptr;
    ForceDirty();
}

void PersonalZoneDIYGiftDataComponent::AddUnreadGift(const std::vector<GiftData>& list) {
    for (const auto& gift : list) {
        if (UnreadGift.try_emplace(gift.GiftID.value_or(""), gift).second) ForceDirty();
    }
}

void PersonalZoneDIYGiftDataComponent::RemoveUnreadGift(std::string_view giftId) {
    UnreadGift.erase(giftId);
    ForceDirty();
}

std::optional<GiftData> PersonalZoneDIYGiftDataComponent::PopUnreadGift() {
    if (UnreadGift.empty()) return std::nullopt;
    GiftData oldest = UnreadGift.begin()->second;
    UnreadGift.erase(UnreadGift.begin());
    return oldest;
}

void PersonalZoneDIYGiftDataComponent::AddGiftCache(const std::vector<GiftData>& list) {
    for (const auto& gift : list) GiftCache.try_emplace(gift.GiftID.value_or(""), gift);
}

}  // namespace diorama
