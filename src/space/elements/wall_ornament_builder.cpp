/*
 * Assembles a wall ornament entity in three steps that must keep their order: data, then view,
 * then abilities. The data step looks the asset up in the catalogue and stores its kind in
 * WallOrnamentTypeComponent, and the other two steps choose by that stored kind without looking
 * the asset up again. An ornament whose asset has no catalogue row is still built, with the kind
 * None, so it gets the plain model view and no ability.
 */
#include "space/elements/wall_ornament_builder.h"

#include "catalog/pavra_schema.pb.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/container_components.h"
#include "space/elements/kuakua_view.h"
#include "space/elements/music_wall_view.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/elements/wall_ornament_view.h"

namespace diorama {
namespace {

::Asset::WallOrnamentType KindOf(const Ref<CObject>& cso) {
    // The component is used without a null check, so this may only run once BuildDataComponent has
    // added it.
    return cso->GetComp<WallOrnamentTypeComponent>()->Value();
}

}  // namespace

void WallOrnamentBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    // Only the first argument is required: a missing model falls back to an empty Ref and a
    // missing side to true.
    BuildDataComponent(cso, args.Get<Ref<SpaceWallOrnament>>(0),
                       args.GetOr<Ref<SpaceElementModel>>(1), args.GetOr<bool>(2, true));
    BuildViewComponent(cso);
    BuildAbilityComponent(cso);
}

void WallOrnamentBuilder::BuildDataComponent(const Ref<CObject>& cso,
                                             const Ref<SpaceWallOrnament>& ornament,
                                             const Ref<SpaceElementModel>& /*elementModel*/,
                                             bool /*isLeft*/) {
    // An ornament without an asset id carries on with an empty string, so the components below
    // still exist.
    const std::string assetId = ornament->AssetId.value_or("");
    cso->AddComp<ObjectIdComponent>(ornament->ObjectId());
    cso->AddComp<AssetIdComponent>()->SetAssetId(assetId);
    cso->AddComp<CreateCompleteComponent>();
    cso->AddComp<ContainerActionComponent>();
    cso->AddComp<FeedContentInfoComponent>();
    cso->AddComp<ZoneOnVisibleMsgComponent>();
    cso->AddComp<SpaceCSOTypeComponent>()->SetCSOType(CSOType::WallOrnament);
    // The row belongs to the asset manager; the entity keeps just the pointer.
    const auto* row = ServiceAssetMgr::Instance()->GetConfAs<::Asset::Prop>(assetId);
    if (!row) {
        Log::Warning(
            "The room names the wall ornament {}, which the catalogue lacks: it is left out",
            assetId);
    }
    // Added even when row is null, so whoever reads the value must expect null.
    cso->AddComp<PropConfComponent>()->SetValue(row);
    // The kind is settled here once. Without a row it is None, which sends both switches below to
    // their default branch.
    cso->AddComp<WallOrnamentTypeComponent>()->SetValue(
        row ? row->prop_type_info().wall_ornament_type_info().wall_ornament_type()
            : ::Asset::WallOrnamentType_None);
    cso->AddComp<SpaceCreateCompleteFlagComponent>();
}

void WallOrnamentBuilder::BuildViewComponent(const Ref<CObject>& cso) {
    // Every kind gets this view, as it loads the model; the views of a kind come after it and can
    // reach it through ModelView().
    cso->AddView<WallOrnamentViewComponent>();
    switch (KindOf(cso)) {
        case ::Asset::WallOrnamentType_Music: cso->AddView<MusicWallViewComponent>(); break;
        // This kind takes two views, while the music wall takes one.
        case ::Asset::WallOrnamentType_Kuakua:
            cso->AddView<KuaKuaViewComponent>();
            cso->AddView<KuaKuaTitleViewComponent>();
            break;
        default: break;
    }
}

// Separate from the view switch, so a new kind with both views and an ability needs a case in
// each.
void WallOrnamentBuilder::BuildAbilityComponent(const Ref<CObject>& cso) {
    switch (KindOf(cso)) {
        case ::Asset::WallOrnamentType_Music:
            cso->AddAbility<WallOrnamentMusicWallAbility>();
            break;
        case ::Asset::WallOrnamentType_Kuakua: cso->AddAbility<WallOrnamentKuaKuaAbility>(); break;
        default: break;
    }
}

}  // namespace diorama
