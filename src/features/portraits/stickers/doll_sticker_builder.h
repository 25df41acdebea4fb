#pragma once

#include "entity/builder.h"
#include "features/portraits/stickers/doll_sticker_records.h"

namespace diorama {

/// Builds the sticker renderer "DollSticker": it renders the batches it is given, one sticker at
/// a time, in a scene and with an avatar that serve a batch and the batches that replace it.
class DollStickerBuilder final : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// Makes the batch current, replacing the one under way.
    static void OnRefresh(const Ref<CObject>& cso, const Ref<DollStickerRawDataModel>& batch);
    static void OnClearData(const Ref<CObject>& cso);
};

}  // namespace diorama
