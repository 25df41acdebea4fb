#include "base/files.h"
#include "base/log.h"
#include "catalog/schema_tool.h"
#include "engine/canvas/text.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/behaviour.h"
#include "features/portraits/bake/bake_animation_ability.h"
#include "kit/app_entry.h"
#include "kit/dirs.h"
#include "services/assets/asset_loading.h"
#include "services/root/my_app.h"
#include "services/users/user_info.h"

namespace diorama {
namespace {

void AddBaker(CObject& root) {
    root.AddAbility<BakeAnimationAbility>();
}

}  // namespace

/// Bakes the sample avatar's animations into atlases, with no host and no cold start, and lays
/// each written atlas on a board. Two requests are queued at once: the first bakes the whole wave
/// at `frameRate` and `danceTimes` of the cheer trimmed to `trimMargin`; the second bakes
/// `secondTimes` of the cheer. The label counts the reported tasks.
class AtlasDemo final : public engine::Behaviour {
public:
    Ref<new_user_info> user;
    std::string waveId;
    std::string danceId;
    float frameRate = 20;
    std::vector<float> danceTimes;
    std::vector<float> secondTimes;
    int trimMargin = 2;
    Weak<engine::Text> label;
    std::vector<Weak<engine::MeshRenderer>> boards;  ///< One for each task, in order.

    FIELDS(user, waveId, danceId, frameRate, danceTimes, secondTimes, trimMargin, label, boards)

private:
    void Start() override {
        engine::QualitySettings::Get().Pipeline().msaaSampleCount = 4;
        MountBuiltInPackages();
        SchemaTool::OnInitConfTable();
        MyApp::Init(&AddBaker);

        const auto record = New<asset_user_info>();
        record->userinfos = user;
        record->EnsureDressData();
        const Path folder = Dirs::CacheDir("Atlas");
        const auto task = [&](Ref<BakeTask> made, std::string assetId, const char* file,
                              int margin) {
            made->playerUserInfo = record;
            made->aniAssetId = std::move(assetId);
            made->timeLineName = "Timeline";
            made->savePngPath = (folder / file).string();
            made->TrimMargin = margin;
            made->playerRotation = {0, 180, 0};
            // Raised hands and a jump stay inside the cell, with a margin all round.
            made->bakeCameraData.cameraVec3 = {0, 1.25f, -10};
            made->bakeCameraData.orthSize = 1.5f;
            made->TaskIndex = total_++;
            return made;
        };
        const auto wave = New<BakeAnimationTask>();
        wave->FrameRate = frameRate;
        const auto dance = New<BakeFrameTask>();
        dance->times = danceTimes;
        const auto second = New<BakeFrameTask>();
        second->times = secondTimes;

        const auto baker = MyApp::GetAbility<BakeAnimationAbility>();
        const BakeStepCompletAct report = [weak = Weak(this)](const Ref<BakeTask>& done) {
            if (const auto self = weak.Lock()) self->Show(*done);
        };
        baker->StartBakeTask({task(wave, waveId, "wave.png", 0),
                              task(dance, danceId, "cheer_trimmed.png", trimMargin)},
                             report);
        baker->StartBakeTask({task(second, danceId, "cheer.png", 0)}, report);
        ShowCount();
    }

    void Update() override { AppEntry::Update(); }

    void Show(const BakeTask& task) {
        ++done_;
        ShowCount();
        // The bare path, for whoever checks the pictures.
        Log::Info("{}", task.savePngPath);
        if (task.TaskIndex >= std::ssize(boards)) return;
        const auto board = boards[task.TaskIndex].Lock();
        if (!board) return;
        const engine::Image atlas = engine::Image::Decode(ReadFile(task.savePngPath));
        const auto node = board->GetNode();
        const float height = node->LocalScale().y;
        node->SetLocalScale(
            {height * static_cast<float>(atlas.Width()) / static_cast<float>(atlas.Height()),
             height, 1});
        board->GetMaterial()->SetMainTexture(New<engine::Texture>(atlas));
        node->SetActive(true);
    }

    void ShowCount() const {
        if (const auto text = label.Lock()) text->SetText(fmt::format("{}/{}", done_, total_));
    }

    int total_ = 0;
    int done_ = 0;
};

REGISTER_TYPE(AtlasDemo);

}  // namespace diorama
