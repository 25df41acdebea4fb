#pragma once

#include "avatar/model/worn_model.h"

namespace diorama {

/// The inside of the mouth. A facial asset brings it, and it stays until another brings its own.
class Tooth {
public:
    /// Destroys the one before.
    void ChangeTooth(WornModel model, std::string gaFile, std::string assetId);

    bool IsSame(std::string_view gaFile) const { return gaFile_ == gaFile; }
    const std::string& AssetId() const { return assetId_; }
    const WornModel& Model() const { return model_; }

    void ShowOrHideHeadSMR(bool show);

private:
    WornModel model_;
    std::string gaFile_;
    std::string assetId_;
};

}  // namespace diorama
