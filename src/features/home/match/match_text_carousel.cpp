#include "features/home/match/match_text_carousel.h"

namespace diorama {

REGISTER_TYPE(HomeMatchTextCarousel);

void HomeMatchTextCarousel::Start() {
    if (!textComponent) textComponent = GetNode()->GetComponent<engine::Text>();
    started_ = true;
    StartRoutine(PlayCarousel());
}

void HomeMatchTextCarousel::OnEnable() {
    // Deactivation ends the routine; coming back starts it again where it left off.
    if (started_) StartRoutine(PlayCarousel());
}

Routine HomeMatchTextCarousel::PlayCarousel() {
    for (;;) {
        // No prompts leave the text alone rather than dividing by none.
        if (messages.empty()) co_return;
        const int count = static_cast<int>(messages.size());
        if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;
        if (textComponent) textComponent->SetText(messages[currentIndex]);
        currentIndex = (currentIndex + 1) % count;
        co_yield WaitForGameSeconds{interval};
    }
}

}  // namespace diorama
