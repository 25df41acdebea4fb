#pragma once

#include <string>

#include "base/color.h"
#include "entity/ability.h"

namespace diorama {

enum class ThemeType { BLACK, WHITE };

/// The colours of what the UI draws straight over the background.
struct Theme {
    ThemeType themeType = ThemeType::BLACK;
    Color fontColor = Color::White();
    Color imageColor = Color::White();
    Color titleFontColor = Color::White();
    Color normalFontColor = Color::White();
};

/// On the root: the two themes.
class SpaceThemeAbility final : public CSOAbilityComponent {
public:
    const Theme Black{.themeType = ThemeType::BLACK, .imageColor = {0, 0, 0, 0.66f}};
    const Theme White{.themeType = ThemeType::WHITE,
                      .fontColor = {0.043f, 0.043f, 0.043f, 1},
                      .imageColor = {1, 1, 1, 0.66f}};

    const Theme& GetTheme(ThemeType type) const { return type == ThemeType::WHITE ? White : Black; }
};

/// On a zone: follows the colour of its background while it is active.
class SpaceBackgroundAbilityComponent final : public CSOAbilityComponent {
public:
    /// White, with dark texts, over a light background, and until there is one.
    Theme GetTheme() const;

private:
    void OnActive(bool active) override;
    void OnRemove() override { listening_ = {}; }
    void OnBackgroundDirty(const Ref<CObject>& background,
                           const Ref<CSODirtyComponent<>>& component);

    Connection listening_;
    ThemeType currentThemeType_ = ThemeType::WHITE;
};

/// On a zone.
class SpaceLightAbility final : public CSOAbilityComponent {
public:
    /// Gives every light element that asset.
    void Update(const std::string& assetId) const;
};

}  // namespace diorama
