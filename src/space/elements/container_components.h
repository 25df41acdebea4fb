#pragma once

#include <string>
#include <string_view>

#include "entity/dirty_component.h"
#include "services/users/content_info.h"

namespace Asset {
enum ContainerWallType : int;
}  // namespace Asset

// What a wall container and a wall ornament carry besides the furniture components.

namespace diorama {

/// The feed contents shown on a container or an ornament, in the order in which they came. The list
/// is absent until a content load first sets it; an element operation before that starts an empty
/// one. Setting the whole list announces it in the dirty pass, and each element operation reports
/// at once through ValueNotify.
class FeedContentInfoComponent : public CSOListDirtyComponent<Ref<new_content_info>> {
public:
    bool HasList() const { return hasList_; }

    void SetValue(ContentList list) override;

    void ContentAdded(const Ref<new_content_info>& info);
    /// Throws OutOfRangeError for an index outside [0, count].
    void ContentInsert(const Ref<new_content_info>& info, int index);
    /// Removes the first record of that id; nothing, and no notice, if none has it.
    void ContentDeleted(std::string_view contentId);

    /// A record without a content id never matches.
    bool IsExistContentId(std::string_view contentId) const;
    int GetContainerInfoCount() const { return static_cast<int>(Value().size()); }
    /// Null without a list or on an empty one.
    Ref<new_content_info> GetLastContentInfo() const;

private:
    bool hasList_ = false;
};

/// The catalogue's container type of the container's wall asset.
struct ContainerTypeDataComponent : CSODirtyComponent<::Asset::ContainerWallType> {};

/// A request for the music wall's view, and the track that the space audio plays for it. The
/// accessors announce nothing; the two setters do.
class ContainerActionComponent : public CSODirtyComponent<> {
public:
    enum class ActionName : int { None, RefreshPlayingMusic, ResetPlayMusicWall, InitPlayMusic };

    ActionName CurActionName = ActionName::None;
    Ref<new_content_info> CurContentInfo;  ///< Null while nothing of this element plays.

    void SetActionDirty(ActionName action);
    /// Null when all playback stops.
    void SetMusicDirty(Ref<new_content_info> info);

    bool CheckIsPlaying() const { return CurContentInfo && CurContentInfo->play_status == 1; }
    /// The playing content's id, else that of its current music; empty unless it plays.
    std::string GetCurPlayingMusic() const;
};

}  // namespace diorama
