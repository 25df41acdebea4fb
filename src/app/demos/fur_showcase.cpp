// The scene extras on show: fur, the screen blur, the white-out and flash, and glass that needs
// the opaque copy. Buttons switch each; labels say what counts.

#include "base/log.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/platform/clock.h"
#include "engine/render/property_block.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/behaviour.h"
#include "look/fur/fur_switchers.h"
#include "look/fur/skinned_shell_based_fur.h"
#include "look/fur/static_shell_based_fur.h"
#include "look/passes/full_screen_effect_strl.h"
#include "look/passes/renderer_global_controller_feature.h"

namespace diorama {
namespace {

// Shader global that the blur button flips between 0 and 1.
const engine::PropertyId kCaptureStatus = "_RenderFeatureScrCaptureStatus";

}  // namespace

/// Walks its node round a circle about `center`, facing the way it goes.
class WalkInCircle final : public engine::Behaviour {
public:
    Vector3 center;
    float radius = 1;  ///< Units.
    float speed = 30;  ///< Degrees a second, anticlockwise seen from above; below 0 clockwise.
    // This is also the running state: Update adds to it, so it holds the current angle and not the
    // first one.
    float angle = 0;   ///< Degrees from +x, where it starts.

    FIELDS(center, radius, speed, angle)

private:
    void Update() override {
        // Scaled by the frame time, so the pace does not depend on the frame rate: at 30 degrees a
        // second a lap takes 12 seconds.
        angle += speed * engine::Time::Delta();
        const float radians = glm::radians(angle);
        // With radius 1 about the origin, 0 degrees gives (1, 0, 0) and 90 degrees gives (0, 0,
        // 1). The height stays that of `center`.
        GetNode()->SetPosition(center + Vector3(std::cos(radians), 0, std::sin(radians)) * radius);
        // The tangent of the circle, which is the derivative of the position: at 0 degrees it is
        // (0, 0, 1), and (0, 0, -1) when walking backwards round. A speed of 0 keeps the sign at
        // 1, so the heading never shrinks to nothing.
        const Vector3 heading =
            Vector3(-std::sin(radians), 0, std::cos(radians)) * (speed < 0 ? -1.f : 1.f);
        GetNode()->SetRotation(LookRotation(heading));
    }
};

REGISTER_TYPE(WalkInCircle);

/// The buttons and labels of the showcase.
class FurShowcase final : public engine::Behaviour {
public:
    Weak<FullScreenEffectStrl> effects;
    Weak<engine::Node> furry;  ///< Whose fur components the Fur button switches.
    Weak<engine::Node> jar, bauble;
    Weak<engine::Text> copyLabel, whiteLabel;
    Weak<engine::Button> whiteButton, flashButton, blurButton, furButton, jarButton, baubleButton;

    FIELDS(effects, furry, jar, bauble, copyLabel, whiteLabel, whiteButton, flashButton, blurButton,
           furButton, jarButton, baubleButton)

private:
    void Start() override {
        // Subscribes only when the button exists, so a scene may leave out those it does not need.
        const auto on = [](const Weak<engine::Button>& button, auto action) {
            if (const auto found = button.Lock()) found->onClick += action;
        };
        on(whiteButton, [this] { WhiteOut(); });
        on(flashButton, [this] {
            if (const auto strl = effects.Lock()) strl->StartRoutine(strl->ScreenFlash());
        });
        on(blurButton, [] {
            auto& globals = engine::ShaderGlobals::Get();
            // The state is read back from the global instead of being kept in a field, so a press
            // reverses whatever value is in force: 0 becomes 1, and anything else becomes 0.
            globals.SetFloat(kCaptureStatus, globals.GetFloat(kCaptureStatus) == 0 ? 1 : 0);
            // Read after the change, so the log names the new state.
            Log::Info("blur {}", globals.GetFloat(kCaptureStatus) == 0 ? "off" : "on");
        });
        on(furButton, [this] { SwitchFur(); });
        on(jarButton, [this] { Toggle(jar); });
        on(baubleButton, [this] { Toggle(bauble); });
    }

    // Shader globals outlive this component; without the reset the blur would stay on for whatever
    // is drawn next.
    void OnDisable() override { engine::ShaderGlobals::Get().SetFloat(kCaptureStatus, 0); }

    void Update() override {
        // The counter and the pipeline's flag are read afresh each frame and shown side by side,
        // so the effect of switching the jar or the bauble can be followed.
        const int counted = RendererGlobalControllerFeature::Get().requireOpaqueTextureObjCounter;
        const bool copied = engine::QualitySettings::Get().Pipeline().requireOpaqueTexture;
        if (const auto label = copyLabel.Lock()) {
            label->SetText(fmt::format("透明拷贝：{}（计数 {}）", copied ? "开" : "关", counted));
        }
        if (const auto label = whiteLabel.Lock()) {
            label->SetText(fmt::format("白屏结束：{} 次", whiteOuts_));
        }
    }

    void WhiteOut() {
        const auto strl = effects.Lock();
        if (!strl) return;
        // The callback comes when the white-out ends, by which time the showcase may be gone. The
        // weak reference then makes it do nothing, and the count covers finished white-outs, not
        // presses.
        strl->StartRoutine(strl->ScreenWhite([self = Weak<FurShowcase>(this)] {
            if (const auto showcase = self.Lock()) {
                Log::Info("white-out finished {}", ++showcase->whiteOuts_);
            }
        }));
    }

    void SwitchFur() {
        const auto root = furry.Lock();
        // Leaves before the flag flips, so a press without a furry node does not put furOn_ out of
        // step with the components.
        if (!root) return;
        furOn_ = !furOn_;
        // The three kinds are gathered under their common base so that one loop can switch them.
        std::vector<Ref<engine::Component>> switched;
        // Inactive nodes are included, or their fur would show up in the old state once they are
        // activated.
        for (const auto& fur :
             root->GetComponentsInChildren<SkinnedShellBasedFur>(engine::Inactive::Include)) {
            switched.push_back(fur);
        }
        for (const auto& fur :
             root->GetComponentsInChildren<StaticShellBasedFur>(engine::Inactive::Include)) {
            switched.push_back(fur);
        }
        for (const auto& switcher :
             root->GetComponentsInChildren<StaticFurSwitcherByScene>(engine::Inactive::Include)) {
            switched.push_back(switcher);
        }
        // All get the same state instead of each being reversed, so a component that was disabled
        // by itself comes on with the others at the second press.
        for (const auto& component : switched) component->SetEnabled(furOn_);
        Log::Info("fur {}", furOn_ ? "on" : "off");
    }

    static void Toggle(const Weak<engine::Node>& node) {
        if (const auto found = node.Lock()) found->SetActive(!found->ActiveSelf());
    }

    int whiteOuts_ = 0;
    // Assumes that the scene opens with its fur enabled; the first press then switches it off.
    bool furOn_ = true;
};

REGISTER_TYPE(FurShowcase);

}  // namespace diorama
