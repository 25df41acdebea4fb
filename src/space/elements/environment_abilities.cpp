/*
 * Works out from the brightness of a zone's background whether what the UI draws over it takes the
 * light or the dark theme, and hands a new asset to the zone's lights.
 */
#include "space/elements/environment_abilities.h"

#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/cso_faster.h"

namespace diorama {

Theme SpaceBackgroundAbilityComponent::GetTheme() const {
    return MyApp::GetAbility<SpaceThemeAbility>()->GetTheme(currentThemeType_);
}

void SpaceBackgroundAbilityComponent::OnActive(bool active) {
    listening_ = {};
    if (!active) return;
    const auto backgrounds = cso->GetCollection<SpaceCSOBackgroundComponent, ColorParamComponent>();
    listening_ =
        backgrounds->OnDirty.Connect({this, &SpaceBackgroundAbilityComponent::OnBackgroundDirty});
}

void SpaceBackgroundAbilityComponent::OnBackgroundDirty(const Ref<CObject>& /*background*/,
                                                        const Ref<CSODirtyComponent<>>& component) {
    // Only a colour notice counts; one of another component leaves the theme as it was.
    const auto colorParam = component.As<ColorParamComponent>();
    if (!colorParam) return;
    const ColorParam& color = colorParam->ColorParam();
    // The weights sum to 1, so this runs from 0 to 1 for channels up to 255: grey 128 gives 0.502
    // and WHITE, grey 127 gives 0.498 and BLACK.
    const double luminance = (0.2126 * color.r + 0.7152 * color.g + 0.0722 * color.b) / 255;
    currentThemeType_ = luminance > 0.5 ? ThemeType::WHITE : ThemeType::BLACK;
}

void SpaceLightAbility::Update(const std::string& assetId) const {
    for (const auto& light : cso->GetCollection<SpaceCSOLightComponent>()->ObjectList()) {
        FastLight(light).AssetId()->SetAssetId(assetId);
    }
}

}  // namespace diorama
