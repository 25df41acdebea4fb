/*
 * Typed fields for two home templates; ViewBinding::To creates a binding and looks its widgets up
 * in declaration order in the PrefabReference of the given node.
 */
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "widgets/bindings/view_binding.h"
#include "widgets/controls/buttons.h"

// The widgets of the home screen's match panels.

namespace diorama {

struct HomeDefaultPanelRef final : ModelBinding<HomeDefaultPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, DefaultHeader);
    WIDGET(engine::Text, MatchLabel);
    WIDGET(engine::Text, MatchPromptLabel);
    WIDGET(engine::Button, FilterButton);
    WIDGET(engine::SpriteImage, FilterButtonIcon);
    WIDGET(engine::Text, FilterButtonTitle);
    WIDGET(engine::Node, FoldHeader);
    WIDGET(engine::Text, PromptLabel);
    // The kind is part of the contract: the part must be an ExtendButton or derive from it.
    // Otherwise CheckAgainstBinding reports it as lacking, and Bind leaves the field null.
    WIDGET(ExtendButton, StartMatchButton);
    WIDGET(engine::SpriteImage, StartMatchButtonIcon);
    WIDGET(engine::Text, StartMatchButtonTitle);
    WIDGET(ExtendButton, DefaultStartMatchButton);
    WIDGET(ExtendButton, BackgroundButton);
    WIDGET(engine::SpriteImage, StartMatchAnimationIcon);
    WIDGET(engine::Node, Root);
    WIDGET(engine::SpriteImage, TitleImage);
    WIDGET(engine::SpriteImage, PromptLabelImage);
    WIDGET(engine::Button, SearchButton);
};

struct HomeMatchPanelRef final : ModelBinding<HomeMatchPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Button, ReturnBtn);
    WIDGET(engine::Text, Title);
    WIDGET(engine::Text, PromptText);
    WIDGET(engine::Button, RetryButton);
    // As a node this expands to plain "@MatchFail", whereas RetryButton becomes "@RetryButton:"
    // followed by the name of its class.
    WIDGET(engine::Node, MatchFail);
};

}  // namespace diorama
