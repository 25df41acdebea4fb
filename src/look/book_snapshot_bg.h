#pragma once

#include "engine/canvas/text_3d.h"
#include "engine/render/camera.h"

namespace diorama {

/// The page of an activity book: a picture and five texts, which a camera of its own draws into a
/// texture on demand. content/look/book_page.prefab is one.
class BookSnapshotBg final : public engine::Component {
public:
    void SetTextInfo(const Ref<engine::Texture>& bg, std::string_view label, std::string_view month,
                     std::string_view data, std::string_view title, std::string_view username);

    /// Draws the page over what `rt` holds. Without the camera or the texture it does nothing.
    void SnapshotBookBg(const Ref<engine::RenderTexture>& rt);

    Weak<engine::Camera> mCamera;
    Weak<engine::MeshRenderer> bg_meshrender;
    Weak<engine::Text3D> text_Lable, text_Month, text_Data, text_Title, text_Username;

    FIELDS(mCamera, bg_meshrender, text_Lable, text_Month, text_Data, text_Title, text_Username)
};

}  // namespace diorama
