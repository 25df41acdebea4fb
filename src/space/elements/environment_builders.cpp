/*
 * Turns the models of a zone's background, light and climate into entities, and such entities back
 * into models. A builder takes the model from its arguments, adds the data components and then the
 * view, so that the view finds the components it follows when it starts. The exporters read those
 * same components. Later changes are made in place: a new asset id goes into its component, and
 * the view reloads on that component's notice.
 */
#include "space/elements/environment_builders.h"

#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/environment_views.h"

namespace diorama {
namespace {

/// The marker, the completion flag and the keys that all three have, in their order.
template <class Marker>
void AddEnvironmentData(const Ref<CObject>& cso, const SpaceObjectModel& model) {
    cso->AddComp<Marker>();
    // The views set this flag without a null check, so it must be there before they load.
    cso->AddComp<CreateCompleteComponent>()->SetValue(false);
    cso->AddComp<ObjectIdComponent>(model.ObjectId());
    // A model without an asset gives an empty id, on which the views load nothing.
    cso->AddComp<AssetIdComponent>()->SetAssetId(model.AssetId.value_or(""));
}

template <class Model>
Ref<Model> ExportEnvironment(const Ref<CObject>& cso) {
    // Needs an element with both id components, as AddEnvironmentData leaves it.
    const auto model = New<Model>();
    model->SetObjectId(Fast(cso).ObjectId()->ObjId());
    model->AssetId = Fast(cso).AssetId()->AssetId();
    return model;
}

template <class Model>
Ref<Model> ModelOf(const Args& args) {
    const auto model = args.GetOr<Ref<Model>>(0);
    // Thrown before the builder adds a component, so a missing or null model leaves the entity as
    // it was.
    if (!model) throw Error("An environment element needs its model");
    return model;
}

}  // namespace

void BackgroundBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    const auto model = ModelOf<SpaceBackgroundModel>(args);
    AddEnvironmentData<SpaceCSOBackgroundComponent>(cso, *model);
    cso->AddComp<ColorParamComponent>()->SetColorParam(model->ColorParam);
    cso->AddView<BackgroundViewComponent>();
}

Ref<SpaceBackgroundModel> BackgroundBuilder::Export(const Ref<CObject>& background) {
    auto model = ExportEnvironment<SpaceBackgroundModel>(background);
    model->ColorParam = FastBackground(background).ColorParam()->ColorParam();
    return model;
}

void LightBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    AddEnvironmentData<SpaceCSOLightComponent>(cso, *ModelOf<SpaceLightModel>(args));
    cso->AddComp<SceneObjectComponent>();
    cso->AddView<LightViewComponent>();
}

Ref<SpaceLightModel> LightBuilder::Export(const Ref<CObject>& light) {
    return ExportEnvironment<SpaceLightModel>(light);
}

void ClimateBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    AddEnvironmentData<SpaceCSOClimateComponent>(cso, *ModelOf<SpaceClimateModel>(args));
    cso->AddView<ClimateViewComponent>();
}

Ref<SpaceClimateModel> ClimateBuilder::Export(const Ref<CObject>& climate) {
    return ExportEnvironment<SpaceClimateModel>(climate);
}

template <class Marker>
Ref<CObject> EnvironmentElement::First(const Ref<CObject>& root) {
    for (const auto& element : root->GetCollection<Marker>()->ObjectList()) {
        // A destroyed element that is still listed is passed over.
        if (!element->Destroyed()) return element;
    }
    return nullptr;
}

// The body of First is in this source file, so other files can link only the markers named here; a
// further marker needs its own line.
template Ref<CObject> EnvironmentElement::First<SpaceCSOBackgroundComponent>(const Ref<CObject>&);
template Ref<CObject> EnvironmentElement::First<SpaceCSOClimateComponent>(const Ref<CObject>&);
template Ref<CObject> EnvironmentElement::First<SpaceCSOLightComponent>(const Ref<CObject>&);
template Ref<CObject> EnvironmentElement::First<SpaceCSOCameraComponent>(const Ref<CObject>&);

bool EnvironmentElement::Retarget(const Ref<CObject>& element, const SpaceObjectModel& model) {
    bool replaced = false;
    const auto id = Fast(element).ObjectId();
    // With "a" on the element and "b" in the model, the component of "a" is removed, one with "b"
    // is added, and the result is true. An element that had no id component also counts as
    // replaced.
    if (!id || id->ObjId() != model.ObjectId()) {
        if (id) element->RemoveComp(id);
        element->AddComp<ObjectIdComponent>(model.ObjectId());
        replaced = true;
    }
    // A model without an asset id keeps the element's present asset.
    if (const auto asset = Fast(element).AssetId(); asset && model.AssetId) {
        asset->SetAssetId(*model.AssetId);
    }
    return replaced;
}

bool EnvironmentElement::IsFinished(const Ref<CObject>& element) {
    // False as well for an element that has no completion flag.
    const auto complete = Fast(element).CreateComplete();
    return complete && complete->Value();
}

void EnvironmentElement::ForceAssetDirty(const Ref<CObject>& element) {
    if (const auto asset = Fast(element).AssetId()) asset->ForceDirty();
}

}  // namespace diorama
