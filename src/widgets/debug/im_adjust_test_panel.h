#pragma once

#include "widgets/bindings/shared_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

/// Twelve tuning numbers of the whole run, for developers to try out by hand: a size, a height
/// and a share for each of four kinds.
struct IMAdjustValues {
    float T0Size = 5.0f;
    float T0PosY = 6.1f;
    float T0NAPercent = 0.58f;
    float T1Size = 4.8f;
    float T1PosY = 3.5f;
    float T1NAPercent = 0.33f;
    float T2Size = 4.8f;
    float T2PosY = 4.5f;
    float T2NAPercent = 0.42f;
    float T3Size = 4.8f;
    float T3PosY = 5.4f;
    float T3NAPercent = 0.5f;
};

class IMAdjustTestView final : public AppPanelViewRef<IMAdjustTestRef> {
public:
    /// The values of this run, made at first use.
    static IMAdjustValues& Values();

private:
    void OnStart() override;
    void Update() override;

    /// Each field shows its value, and every edit that reads as a number replaces it at once.
    void Bind(const Ref<engine::InputField>& field, float IMAdjustValues::* value);
};

/// The editor of the tuning numbers. Nothing in the app opens it.
class IMAdjustTest final : public AppPanel<IMAdjustTestView> {};

}  // namespace diorama
