/*
 * Extends the furniture build with a container's marker, data and views. The wall type picks the
 * views, and BuildAbility stores it in the ContainerTypeDataComponent that BuildDataComponent
 * adds, so the data must be in place first.
 */
#include "space/elements/interact_container_builder.h"

#include "catalog/pavra_schema.pb.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/container_components.h"
#include "space/elements/container_subview_photo_and_text.h"
#include "space/elements/container_view.h"
#include "space/elements/space_container_ability.h"

namespace diorama {
void InteractContainerBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    // Checked before anything is built, so a short argument list leaves the object untouched.
    if (std::ssize(args) < 2) ThrowIndexOutOfRange(1, args.size());
    const auto wallType = args.GetOr<::Asset::WallTypeInfo>(1);
    FurnitureBuilder::OnBuild(cso, args);
    BuildAbility(cso, &wallType);
}

void InteractContainerBuilder::BuildCSOType(const Ref<CObject>& cso) {
    cso->AddComp<SpaceCSOContainerComponent>();
}

void InteractContainerBuilder::BuildDataComponent(const Ref<CObject>& cso,
                                                  const Ref<SpaceFurnitureModel>& model) {
    FurnitureBuilder::BuildDataComponent(cso, model);
    // Set after the base call, so Container is the type that stays even if the base chose another.
    cso->GetOrAddComp<SpaceCSOTypeComponent>()->SetCSOType(CSOType::Container);
    cso->AddComp<FeedContentInfoComponent>();
    cso->AddComp<ContainerTypeDataComponent>();
    cso->AddComp<ContainerActionComponent>();
    cso->GetOrAddComp<ZoneOnVisibleMsgComponent>();
}

void InteractContainerBuilder::BuildAbility(const Ref<CObject>& cso,
                                            const ::Asset::WallTypeInfo* wallType) {
    cso->AddView<ContainerAnimationPlayerView>();
    const auto view = cso->AddView<ContainerView>();
    // A null wall type counts as None: the object still gets its two common views, then stops at
    // the photo wall check below.
    const auto type = wallType ? wallType->container_wall_type() : ::Asset::ContainerWallType_None;
    cso->GetComp<ContainerTypeDataComponent>()->SetValue(type);
    if (type != ::Asset::ContainerWallType_PhotoWall) return;
    cso->AddAbility<ContainerPhotoAndTextAbility>();
    view->SetSubview(cso->AddView<ContainerSubviewPhotoAndText>());
}

}  // namespace diorama
