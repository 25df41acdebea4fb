#pragma once

#include <functional>

#include "base/ref.h"

namespace diorama {

class CObject;
struct ServiceResult;

/// One place where a part built apart from the home screen plugs into it. Empty, it does nothing.
template <class... A>
struct HomeHook {
    std::function<void(A...)> Function;

    void Raise(A... args) const {
        if (Function) Function(args...);
    }
};

/// The places of the home screen that the instant match fills, from app/ at start-up. Until it
/// registers, the stage rests in its home and fold layouts and nothing starts a match.
struct HomeHooks {
    /// The builder, after the fold state: the match's states, in their order.
    HomeHook<const Ref<CObject>&> BuildMatchStates;

    /// Each resume, once the home object is active: what the match's entry check reads.
    HomeHook<const Ref<CObject>&> Resumed;

    /// The pause, before the panels close and the object goes: the match's own steps, which read
    /// the state the object is in.
    HomeHook<const Ref<CObject>&> Pausing;

    /// Closes the topmost match panel, when the default state comes back and on the pause.
    HomeHook<> CloseMatchPanel;

    /// The host's "enterMatch", once the stage has loaded; the reply is the host's.
    HomeHook<const Ref<CObject>&, ServiceResult&> EnterMatch;

    /// A tap on one of the lounge panel's three start buttons.
    HomeHook<const Ref<CObject>&> StartMatch;

    static HomeHooks& Get();
};

}  // namespace diorama
