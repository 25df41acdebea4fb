#pragma once

#include <string>
#include <vector>

#include "entity/dirty_component.h"
#include "features/zone/records.h"
#include "space/document/enter_edit_panel_params.h"

// The zone's data while its owner decorates: the room as editing found it, the undo history and
// what the decoration panel opens with.

namespace diorama {

/// The room as it was when the zone entered its edit state, kept to go back to on a discard.
class PersonalZoneBackupDataComponent final : public CSODirtyComponent<Ref<ZoneDataModel>> {
public:
    /// The server's copy changed while editing: the backup is stale.
    bool IsDataChanged = false;

    /// Stores the document and takes it for the server's current one.
    void SetData(Ref<ZoneDataModel> data) {
        SetValue(std::move(data));
        IsDataChanged = false;
    }
};

/// The undo history: the room after each change, and the place of the one that is shown. It has
/// no bound; undo and redo only move the place.
class PersonalZoneModelStackDataComponent final : public CSODataComponent<> {
public:
    const std::vector<Ref<ZoneDataModel>>& ZoneDataStack() const { return stack_; }
    int Index() const { return index_; }
    int Count() const { return static_cast<int>(stack_.size()); }

    /// Drops the redo tail, appends, and makes the new document the current one.
    void Push(Ref<ZoneDataModel> data);
    /// One step back, staying at the first; the document there. Throws on an empty history.
    const Ref<ZoneDataModel>& Back();
    /// One step forward, staying at the last; the document there. Throws on an empty history.
    const Ref<ZoneDataModel>& Forward();
    /// Empties the history; the next push sets the place.
    void Clear() { stack_.clear(); }

    bool CanUndo() const { return index_ > 0 && Count() > 1; }
    bool CanRedo() const { return index_ < Count() - 1; }

private:
    std::vector<Ref<ZoneDataModel>> stack_;
    int index_ = 0;
};

/// What the next decoration panel opens with: a DIY gift to show first, once.
class PersonalZoneEditParamComponent final : public CSODataComponent<> {
public:
    std::string TopGiftId;

    /// Opens the gift's menu with the gift on top when one is waiting, and forgets it.
    EnterEditPanelParams GetPanelParams();
};

}  // namespace diorama
