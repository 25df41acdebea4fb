/*
 * Checks that the carousel sets its node's text to the prompts in turn, one every three seconds,
 * and that an empty list or a wrong index does no harm.
 */
#include "features/home/match/match_text_carousel.h"

#include "support/engine_test.h"

namespace diorama {
namespace {

class HomeMatchTextCarouselTest : public test::EngineTest {};

TEST_F(HomeMatchTextCarouselTest, ThePromptsTurnEveryThreeSecondsAndRoundAgain) {
    const auto node = engine::Node::Create();
    const auto text = node->AddComponent<engine::Text>();
    node->AddComponent<HomeMatchTextCarousel>();
    RunFrames(1);
    // The fourth entry repeats the first: three prompts, then round again.
    const std::vector<std::string> expected{
        "正在光速匹配中，请耐心等待", "更立体的自我，对相遇更有帮助",
        "通过空间装扮，会更了解对方哦", "正在光速匹配中，请耐心等待"};
    for (const auto& prompt : expected) {
        EXPECT_EQ(text->GetText(), prompt);
        RunSeconds(3);
    }
}

TEST_F(HomeMatchTextCarouselTest, NoPromptsOrAnIndexOutOfRangeDoNotTrap) {
    const auto node = engine::Node::Create();
    const auto text = node->AddComponent<engine::Text>();
    const auto carousel = node->AddComponent<HomeMatchTextCarousel>();
    // Beyond the three prompts; the first frame must fall back to the first one.
    carousel->currentIndex = 7;
    RunFrames(1);
    EXPECT_EQ(text->GetText(), "正在光速匹配中，请耐心等待");
    carousel->messages.clear();
    // Longer than one interval, so a turn falls due with no prompts left, and the last text must
    // stay.
    RunSeconds(4);
    EXPECT_EQ(text->GetText(), "正在光速匹配中，请耐心等待");
}

}  // namespace
}  // namespace diorama
