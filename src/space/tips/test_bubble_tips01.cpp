/*
 * Fills the bubble's references when it opens: the zone from the arguments, the two roots from its
 * view.
 */
#include "space/tips/test_bubble_tips01.h"

#include "entity/cobject.h"

namespace diorama {

REGISTER_TYPE(TestBubbleTips01);

void TestBubbleTips01::OnOpen(const Args& args) {
    if (!args.empty()) {
        if (const auto zone = args.front().TryGet<CSOProxy>()) zoneCso_ = *zone;
    }
    WaveRoot = engine::RectTransform::Of(viewRef->Content);
    TailRoot = engine::RectTransform::Of(viewRef->Tail);
}

}  // namespace diorama
