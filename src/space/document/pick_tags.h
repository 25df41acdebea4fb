#pragma once

#include <string>

#include "engine/scene/component.h"
#include "services/users/content_info.h"

// Tags on the colliders of a model, by which a touch ray's hit leads back to its element.

namespace diorama {

struct BoxGetAvatar : engine::Component {
    std::string m_strAvatarUid;  ///< The key of its AvatarUserIdComponent.
    FIELDS(m_strAvatarUid)

    void Init(std::string id) { m_strAvatarUid = std::move(id); }
};

struct BoxGetFurniture : engine::Component {
    std::string m_strEntityUid;  ///< Its object id.
    FIELDS(m_strEntityUid)

    void Init(std::string id) { m_strEntityUid = std::move(id); }
};

struct OrmelyBoxGetBlock : engine::Component {
    int m_nBlockIndex = 0;
    FIELDS(m_nBlockIndex)

    void Init(int nIndex) { m_nBlockIndex = nIndex; }
};

/// On an item of a container's content.
struct BoxGetContainerSubView : engine::Component {
    Ref<new_content_info> DataInfo;
    int Index = 0;
};

}  // namespace diorama
