#pragma once

#include "engine/scene/node.h"

namespace engine {

struct VisibleWidget {
    Ref<Node> node;
    Vector2 center;                   ///< Of the part that no mask hides, in pixels.
    Vector2 size;                     ///< Of that part, in pixels.
    std::optional<std::string> text;  ///< As it reads, without its tags.
    bool control = false;             ///< A button, toggle or slider that takes touches now.
};

/// For tools and tests: every node of a canvas that is on the screen and neither faded out nor
/// masked out, from back to front.
std::vector<VisibleWidget> ListVisibleWidgets();

}  // namespace engine
