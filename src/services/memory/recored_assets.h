#pragma once

#include "base/files.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// For a test scene: records the object templates that are loaded, and writes them as the
/// asset handle pool's preload list, "ahpPreload.txt", two folders above the app's data.
class RecoredAssets final : public engine::Behaviour {
public:
    /// The last one that woke; null before any.
    static Ref<RecoredAssets> Inst();

    /// Keeps a path that ends in the template extension; ignores any other.
    void Add(std::string assetPath);

    /// Each distinct path once, in double quotes, joined by ",\n".
    void onSave() const;

    /// Where onSave writes.
    static Path PreloadFile();

    std::vector<std::string> assets;

private:
    void Wake() override;
};

}  // namespace diorama
