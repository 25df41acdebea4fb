#pragma once

#include <string>
#include <vector>

#include "base/record.h"
#include "engine/canvas/text.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// Shows the match prompts in turn, each for `interval` seconds of game time, round and round,
/// while its object is active.
class HomeMatchTextCarousel final : public engine::Behaviour {
public:
    /// Where the prompt shows; the text of the same object when the template sets none.
    Ref<engine::Text> textComponent;
    std::vector<std::string> messages{"正在光速匹配中，请耐心等待", "更立体的自我，对相遇更有帮助",
                                      "通过空间装扮，会更了解对方哦"};
    float interval = 3;
    /// The next prompt to show.
    int currentIndex = 0;

    FIELDS(messages, interval, currentIndex)

private:
    void Start() override;
    void OnEnable() override;
    Routine PlayCarousel();

    bool started_ = false;
};

}  // namespace diorama
