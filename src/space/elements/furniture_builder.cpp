/*
 * Builds a furniture entity from its record and turns it back into one. OnBuild adds the marker,
 * then the data components, then the views, so that the views come to a filled entity. The data
 * step ends in SetData, which copies the record into the components and asks the catalogue for the
 * prop row, size, colour and DIY content. Export reads the same components into a fresh record,
 * and CopyData joins both ways to get a second entity without views.
 */
#include "space/elements/furniture_builder.h"

#include "catalog/pavra_schema.pb.h"
#include "catalog/prop_properties.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_const.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_diy_content.h"
#include "space/elements/furniture_highlight_view.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/furniture_view.h"
#include "space/elements/gift_components.h"
#include "space/elements/interact_component.h"
#include "space/elements/place_obj_view.h"
#include "space/elements/prop_conf_component.h"
#include "space/grid/placeable_obj_helper.h"

namespace diorama {
namespace {

/// The note prop, which is always of one size.
constexpr char kNoteAssetId[] = "305734565580976129";
constexpr Vector3Int kNoteSize{2, 2, 2};

// A null row reads as false, so a furniture that the catalogue lacks counts as one without an
// editable texture.
bool IsEditTexture(const ::Asset::Prop* row) {
    return row && row->has_prop_common_info() && row->prop_common_info().is_edit_texture();
}

// Null until ApplyCatalogue has found a row for the asset.
const ::Asset::Prop* RowOf(const Ref<CObject>& cso) {
    const auto conf = FastFurniture(cso).PropConf();
    return conf ? conf->Conf() : nullptr;
}

std::optional<SpaceFurnitureDiyContentModel> DiyContentOf(const Ref<CObject>& cso) {
    // The row decides first: content on a prop whose texture cannot be edited is not reported, and
    // so not exported.
    if (!IsEditTexture(RowOf(cso))) return std::nullopt;
    const auto diy = cso->GetComp<SpaceFurnitureDiyContentComponent>();
    return diy ? diy->Value() : std::nullopt;
}

/// "color", and the DIY photo's parameters if it has one.
FurnitureExtra ExportedExtra(const Ref<CObject>& cso) {
    FurnitureExtra extra;
    // The colour is written for every furniture, also for one whose prop cannot change colour;
    // that one gives whatever its component holds.
    extra.Set(FurnitureExtra::kColor, FastFurniture(cso).ColorParam()->ColorParam());
    if (const auto content = DiyContentOf(cso)) {
        extra.Set(FurnitureExtra::kDiyMaterialParam, content->MaterialParamList);
    }
    return extra;
}

void ApplyCatalogue(const Ref<CObject>& cso, const Ref<SpaceFurnitureModel>& record) {
    // The asset id must be set here; SetData calls this only with one that is not blank. Without a
    // row the function returns early, and the prop row, size, colour and DIY content stay as they
    // were.
    const auto* row = ServiceAssetMgr::Instance()->GetConfAs<::Asset::Prop>(*record->AssetId);
    if (!row) {
        Log::Warning("The room names the prop {}, which the catalogue lacks: it is left out",
                     *record->AssetId);
        return;
    }
    FastFurniture(cso).PropConf()->SetValue(row);

    const bool isNote = *record->AssetId == kNoteAssetId;
    // A note takes the fixed size whatever its row says; any other prop takes the size worked out
    // from the row.
    FastFurniture(cso).Size()->SetSize(isNote ? kNoteSize : SizeOf(*row));

    // An unset protobuf submessage reads as its default instance, so this chain needs no checks
    // for presence.
    const bool noteType =
        row->prop_type_info().furniture_type_info().furniture_type() == ::Asset::FurnitureType_Note;
    // A note takes a colour even if its row does not allow a change. If the record's extra
    // settings have none, the default cube colour is set.
    if (row->prop_common_info().is_support_change_color() || noteType) {
        FastFurniture(cso).ColorParam()->SetColorParam(
            record->Extra.TryGet<ColorParam>(FurnitureExtra::kColor)
                .value_or(SpaceConst::DefaultCubeColor));
    }

    if (IsEditTexture(row)) {
        auto content = record->Extra.DiyContent();
        if (content) content->EnsureData();
        // Both components are added for each editable prop, even when the record has no DIY
        // content; the value is then empty.
        cso->GetOrAddComp<SpaceCSOPropModifyContainerComponent>();
        cso->GetOrAddComp<SpaceFurnitureDiyContentComponent>()->SetValue(std::move(content));
    }
}

}  // namespace

void FurnitureBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    const auto record = args.Get<Ref<SpaceFurnitureModel>>(0);
    // Checked before anything is added, so a null record leaves the entity untouched.
    if (!record) throw Error("A furniture needs its record");
    BuildCSOType(cso);
    BuildDataComponent(cso, record);
    BuildAbility(cso);
}

void FurnitureBuilder::BuildCSOType(const Ref<CObject>& cso) {
    cso->AddComp<SpaceCSOFurnitureComponent>();
}

void FurnitureBuilder::BuildDataComponent(const Ref<CObject>& cso,
                                          const Ref<SpaceFurnitureModel>& furnitureInfo) {
    cso->AddComp<ObjectIdComponent>(furnitureInfo->ObjectId());
    // Null and empty both mean no gift, and the entity then gets no gift components. Export writes
    // an empty string for that case, so an exported record builds the same way again.
    if (const auto& giftId = furnitureInfo->GiftId; giftId && !giftId->empty()) {
        cso->AddComp<GiftIdComponent>(*giftId);
        cso->AddComp<PersonalZoneFurnitureGiftStatusDataComponent>();
    }
    if (const auto& contentId = furnitureInfo->ContentId; contentId && !contentId->empty()) {
        cso->AddComp<ContentIdComponent>(*contentId);
    }
    cso->AddComp<AssetIdComponent>();
    cso->AddComp<SceneObjectComponent>();
    cso->AddComp<FurnitureInteractComponent>();
    cso->AddComp<FurnitureOutlineViewComponent>();
    cso->AddComp<FurnitureRelationComponet>();
    cso->AddComp<ExtraComponent>();
    cso->AddComp<PropConfComponent>();
    cso->AddComp<SizeComponent>();
    cso->AddComp<ColorParamComponent>();
    cso->AddComp<OwnerUidComponent>();
    cso->AddComp<FurnitureMoveTweenOptions>();
    cso->AddComp<CreateCompleteComponent>();
    cso->AddComp<SpaceCreateCompleteFlagComponent>();
    cso->AddComp<SpaceCSOTypeComponent>();

    // Furniture in the world gets a world placement, with its face fixed to FaceY, in place of the
    // room's placement. Export needs a SpacePlacementComponent and throws without one.
    if (furnitureInfo->InWorld) {
        const auto placement = cso->GetOrAddComp<WorldPlacementComponent>();
        placement->SetPlacement(
            {furnitureInfo->Position, FaceDirection::FaceY, furnitureInfo->Rotation});
        // This size lasts only if the asset is blank or not in the catalogue; otherwise SetData,
        // further down, replaces it with the catalogue's.
        cso->GetOrAddComp<SizeComponent>()->SetSize(furnitureInfo->Size);
    } else {
        SpacePlaceableObjHelper::BuildSpacePlaceable(cso, furnitureInfo);
    }
    FastFurniture(cso).CreateComplete()->SetValue(false);
    // Has to follow the additions: SetData skips most components that are missing without a word,
    // and ApplyCatalogue uses the row, size and colour components unchecked.
    SetData(cso, furnitureInfo);
}

void FurnitureBuilder::BuildAbility(const Ref<CObject>& cso) {
    cso->AddView<FurnitureViewComponent>();
    cso->AddView<FurnitureHighlightView>();
    cso->AddView<PlaceObjViewComponent>();
}

void FurnitureBuilder::SetData(const Ref<CObject>& cso, const Ref<SpaceFurnitureModel>& record) {
    const std::string assetId = record->AssetId.value_or("");
    if (const auto asset = FastFurniture(cso).AssetId()) asset->SetAssetId(assetId);
    // Furniture without a room placement passes this by and keeps the place it was given when
    // built.
    if (const auto placement = cso->GetComp<SpacePlacementComponent>()) {
        placement->SetValue(record->Position, record->Direction, record->Rotation);
    }
    // A record without a gift id leaves an earlier gift status as it is; the owner below is
    // treated the same way.
    if (const auto& giftId = record->GiftId; giftId && !giftId->empty()) {
        const auto status = cso->GetOrAddComp<PersonalZoneFurnitureGiftStatusDataComponent>();
        // An unpacked gift goes to Opening, and Export reads Opening back as unpacked, so the
        // state survives a round trip.
        status->SetToStatus(record->Unpacked ? GiftStatus::Opening : GiftStatus::Package);
        status->Immediately = true;
    }
    if (const auto interact = FastFurniture(cso).FurnitureInteract()) {
        interact->SetValue(record->SitBy, record->HoldBy);
    }
    if (const auto relation = FastFurniture(cso).FurnitureRelationComponet()) relation->SetValue();
    if (const auto& owner = record->Owner; owner && !owner->empty()) {
        if (const auto ownerUid = FastFurniture(cso).OwnerUid()) ownerUid->SetUserId(*owner);
    }
    if (const auto extra = FastFurniture(cso).Extra()) extra->SetValue(record->Extra);
    // A null asset id has become an empty string above, so it stops here and ApplyCatalogue can
    // read the optional without a check.
    if (!IsBlank(assetId)) ApplyCatalogue(cso, record);
    if (const auto kind = FastFurniture(cso).SpaceCSOType()) kind->SetCSOType(CSOType::Furniture);
}

Ref<SpaceFurnitureModel> FurnitureBuilder::Export(const Ref<CObject>& cso, bool withMaterialImage) {
    const auto record = New<SpaceFurnitureModel>();
    record->SetObjectId(FastFurniture(cso).ObjectId()->ObjId());
    record->AssetId = FastFurniture(cso).AssetId()->AssetId();
    const auto placement = cso->GetComp<SpacePlacementComponent>();
    // Thrown for furniture without a room placement, such as one built in the world; ExportExtra
    // serves where only the extra settings are wanted.
    if (!placement) throw Error("Only furniture in a room exports whole");
    record->Position = placement->Pos();
    record->Rotation = placement->Rotation();
    record->Direction = placement->Direction();

    const auto gift = FastFurniture(cso).GiftId();
    record->GiftId = gift ? gift->GiftID() : std::string();
    const auto status = FastFurniture(cso).PersonalZoneFurnitureGiftStatusData();
    // A missing status and any status other than Opening both read as still packed.
    record->Unpacked = status && status->ToStatus() == GiftStatus::Opening;

    // The maps are values, so that later changes of the entity do not reach the record.
    const auto interact = FastFurniture(cso).FurnitureInteract();
    record->SitBy = interact->Sit;
    record->HoldBy = interact->Hold;

    record->Extra = ExportedExtra(cso);
    // The image path goes in only on request and only for a prop with DIY content; the material
    // parameters are already in the extra settings.
    if (const auto content = DiyContentOf(cso); content && withMaterialImage) {
        record->Extra.Set(FurnitureExtra::kOrigThumbPath, content->ImageUrl);
    }
    record->Owner = FastFurniture(cso).OwnerUid()->UserId();
    return record;
}

Ref<SpaceFurnitureModel> FurnitureBuilder::ExportExtra(const Ref<CObject>& cso) {
    // Only the extra settings are filled in, so no placement is needed and the ids stay unset.
    const auto record = New<SpaceFurnitureModel>();
    record->Extra = ExportedExtra(cso);
    return record;
}

Ref<CObject> FurnitureBuilder::CopyData(const Ref<CObject>& cso) {
    // Export throws if the furniture has no room placement, and so does this. The false leaves out
    // the path of the DIY image.
    const auto record = Export(cso, false);
    const auto copy = New<CObject>();
    // Only the data step runs: the copy has the same object id as the original, but no furniture
    // marker, no views and no parent.
    New<FurnitureBuilder>()->BuildDataComponent(copy, record);
    return copy;
}

}  // namespace diorama
