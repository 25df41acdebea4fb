#include "engine/input/input.h"
#include "look/custom_shadow.h"
#include "look/text_inputs.h"
#include "look/weather_managers.h"

namespace diorama {

/// Shows its children one at a time, moving on at each touch. One that has a weather manager stays
/// for as many touches as there are `times`.
class LookTour final : public engine::Behaviour {
public:
    Weak<CustomShadowRenderByCamera> shadows;
    std::vector<int> times;

    FIELDS(shadows, times)

private:
    static constexpr float kFadeSeconds = 0.5f;

    void Start() override {
        shadows->AddCamera(engine::Camera::Main());
        Show(0);
    }

    void Update() override {
        if (engine::Input::PointerPressed() && !NextTime()) {
            Show((shown_ + 1) % GetNode()->ChildCount());
        }
        shadows->SetLight(GetNode()->GetComponentInChildren<engine::Light>());
    }

    void Show(int index) {
        GetNode()->Child(std::exchange(shown_, index))->SetActive(false);
        GetNode()->Child(index)->SetActive(true);
        nextTime_ = 0;
        NextTime();
        if (const auto sign = GetNode()->GetComponentInChildren<TMPScrollScreenCtrl>()) {
            sign->TMPScrollInput(sign->GetComponent<engine::Text3D>()->GetText());
        }
    }

    bool NextTime() {
        const auto weather = GetNode()->GetComponentInChildren<KipWeatherManager>();
        if (!weather || nextTime_ == times.size()) return false;
        weather->ChangeWeather(times[nextTime_++], true, kFadeSeconds);
        return true;
    }

    int shown_ = 0;
    std::size_t nextTime_ = 0;
};

REGISTER_TYPE(LookTour);

}  // namespace diorama
