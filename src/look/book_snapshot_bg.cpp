/*
 * Fills in a page and draws it into a texture at once, outside the normal frame. Set the texts and
 * picture first, since the snapshot shows whatever the page holds at that moment.
 */
#include "look/book_snapshot_bg.h"

namespace diorama {

using namespace engine;

namespace {

// The snapshot comes before the frame's layout would have built the mesh.
void Write(const Weak<Text3D>& label, std::string_view text) {
    if (!label) return;
    label->SetText(text);
    label->ForceMeshUpdate();
}

}  // namespace

REGISTER_TYPE(BookSnapshotBg);

void BookSnapshotBg::SetTextInfo(const Ref<Texture>& bg, std::string_view label,
                                 std::string_view month, std::string_view data,
                                 std::string_view title, std::string_view username) {
    // Without a renderer or material only the picture is skipped; the texts are still written.
    if (const Ref<Material> material = bg_meshrender ? bg_meshrender->GetMaterial() : nullptr) {
        material->SetTexture("_BaseMap", bg);
    }
    Write(text_Lable, label);
    Write(text_Month, month);
    Write(text_Data, data);
    Write(text_Title, title);
    Write(text_Username, username);
}

void BookSnapshotBg::SnapshotBookBg(const Ref<RenderTexture>& rt) {
    const Ref<Camera> camera = mCamera.Lock();
    if (!camera || !rt) return;
    camera->targetTexture = rt;
    // Clearing depth alone keeps the colours already in the texture.
    camera->clearFlags = ClearFlags::Depth;
    camera->Render();
    // Otherwise the camera would keep drawing into the caller's texture.
    camera->targetTexture = nullptr;
}

}  // namespace diorama
