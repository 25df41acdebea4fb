#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/json.h"
#include "features/dressup/records.h"
#include "services/users/dress_messages.h"

namespace diorama {

class Actor;
struct asset_user_info;

/// The dress-up scene's selection, and the records built from it and the avatar's live dress for
/// the host page and the server. It reads the avatar it was given until `Detach`; after that every
/// record throws.
class UserAvatarData final : public Object {
public:
    using Ids = std::vector<std::string>;

    /// The selection starts from the saved suit or outfit of the avatar's role state in `record`,
    /// which gets an empty entry for that state when it has none.
    UserAvatarData(const Ref<Actor>& actor, const Ref<asset_user_info>& record);

    /// What the host page shows as worn.
    AvatarDressupInfoToNative GetNoticeDressupData() const;

    /// The facial ids, the sticker ids, then the clothes of the avatar's role state, each once.
    void AddDressupToList(Ids& list) const;
    /// Adds a non-empty id that the list lacks.
    static void CheckAndAddItem(Ids& list, const std::string& id);

    /// {"qx_model", "user_profile"}. Marks the suit or outfit of the selection on the avatar's own
    /// dress entry first.
    Json GetSaveDressupInfo();

    /// {"thumb_path", "collocation": {"item"}} and, when given, "collocation_id": the worn ids
    /// but those for which `drop` holds.
    Json GetMyCollocationDressupInfo(const std::string& iconUrl,
                                     const std::function<bool(const std::string&)>& drop,
                                     const std::string& collocationId) const;

    /// Every worn id, which the purchase check looks at.
    Ids GetBusinessSelectedInfo() const;
    /// The selected card's ids, with the card's own id when it has no type.
    Ids GetBusinessSelectedTrckInfo() const;

    /// Lets go of the avatar, which has gone back to the pool.
    void Detach() { actor_ = nullptr; }

    /// Clears the card's id and type: nothing is selected.
    void ClearSelection() const;

    static bool IsSuitLike(std::string_view cardType);

    NativeClickData ClickData;

private:
    const Actor& Avatar() const;

    Ref<Actor> actor_;
    bool hasOfflineItem_ = false;  // Nothing here is ever offline.
};

}  // namespace diorama
