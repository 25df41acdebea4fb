#pragma once

#include "base/connection.h"
#include "entity/dirty_component.h"
#include "entity/state.h"
#include "features/portraits/stickers/doll_sticker_records.h"

namespace diorama {

/// A step of a sticker renderer that hears the step's changes while it is current.
class DollStickerBaseState : public CSOState {
protected:
    void OnEnter(const Args& args) override;
    void OnExit() override;
    virtual void StateOnDirty(const Ref<CSODirtyComponent<>>& /*component*/) {}

    DollStickerState Step() const;
    /// Sets the step through the batch's guard; the head renderer, which has none, sets it as is.
    void SetStep(DollStickerState step, bool isForce) const;

private:
    Connection stepDirty_;
};

/// Waits for the first batch, and after the last one.
class DollStickerNoneState final : public DollStickerBaseState {};

class DollStickerInitState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
};

class DollStickerLoadSceneState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
    void StateOnDirty(const Ref<CSODirtyComponent<>>& component) override;
};

class DollStickerCreateAvatarState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
    void StateOnDirty(const Ref<CSODirtyComponent<>>& component) override;
};

/// Takes the next sticker, or ends the batch.
class DollStickerTabStartSnapState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
};

class DollStickerOneSnapState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
    void StateOnDirty(const Ref<CSODirtyComponent<>>& component) override;
};

class DollStickerTabEndSnapState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
};

class DollStickerDestoryState final : public CSOState {};

}  // namespace diorama
