#pragma once

#include "base/connection.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "features/portraits/stickers/doll_sticker_records.h"

namespace engine {
class Camera;
}

namespace diorama {

/// The step of a sticker renderer; states and views hear of each change once a frame.
class DollStickerStateComponent final : public CSODirtyComponent<DollStickerState> {};

/// The current batch. Its value is the batch's type: -1 for none, 0 before the first.
class DollStickerTabComponent final : public CSODirtyComponent<int> {
public:
    /// Makes the batch the only one, stamps it with a new version and announces it, even if its
    /// type is that of the last.
    void FillData(const Ref<DollStickerRawDataModel>& batch);
    /// No batch, type -1 and the counters back to their start.
    void ClearData();
    /// The batch of the current type, which is remembered as the current one; or none.
    Ref<DollStickerRawDataModel> GetLastTabData();

    int currentTabId() const { return Value(); }
    int RawDataVersion() const { return rawDataVersion_; }
    const Ref<DollStickerRawDataModel>& CurrentRawData() const { return currentRawData_; }
    int CurrentOneIndex() const { return currentOneIndex_; }
    void SetCurrentOneIndex(int index) { currentOneIndex_ = index; }

private:
    std::map<int, Ref<DollStickerRawDataModel>> netDataDictionary_;
    int rawDataVersion_ = 0;
    Ref<DollStickerRawDataModel> currentRawData_;
    int currentOneIndex_ = -1;
};

/// The sticker being rendered.
class DollStickerOneComponent final : public CSODataComponent<> {
public:
    Ref<OneDollStickerModel> CurrentOneDollStickerModel;
};

/// The render scene's camera and the root that the avatar and the poses go under, once loaded.
class DollStickerContext final : public CSOContextComponent<> {
public:
    Weak<engine::Camera> Camera;
    Weak<engine::Node> Root;

    void SetCameraAndRoot(const Weak<engine::Camera>& camera, const Weak<engine::Node>& root) {
        Camera = camera;
        Root = root;
    }
};

/// The batches: it takes them, hands out their stickers, and guards the step against work of a
/// batch that has been replaced.
class DollStickerTabAbility final : public CSOAbilityComponent {
public:
    /// Answers the stickers that need no render, then makes the batch current. Nothing for a
    /// batch without stickers; each sticker of a batch without a table name or a type above 0 is
    /// answered as failed.
    void InitTableDatas(const Ref<DollStickerRawDataModel>& batch);
    /// Dropped, unless forced, while the current batch is not the newest.
    void SetDollStickStateData(DollStickerState step, bool isForce);
    /// The next sticker of the current batch, stamped and with its pose row; none at the end.
    Ref<OneDollStickerModel> GetOneDollStickerModel();
    Ref<DollStickerRawDataModel> GetCacheStickerModel() const;
    /// Gives every sticker of the current batch its pose row.
    void GetRawDataInitExcelData();
    void ClearTabData();

private:
    void OnActive(bool active) override;
    void TabOnDirty(const Ref<CSODirtyComponent<>>& component);

    Connection tabDirty_;
};

}  // namespace diorama
