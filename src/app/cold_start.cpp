// The cold tasks, and the pipeline that schedules them.

#include "app/composition.h"
#include "bridge/native_manager.h"
#include "bridge/server_time.h"
#include "bridge/stop_watch_helper.h"
#include "catalog/schema_tool.h"
#include "engine/scene/waits.h"
#include "kit/auto_try_catch.h"
#include "services/assets/app_bootstrap_pipeline.h"
#include "services/assets/package_names.h"
#include "services/boot/cold_start_pipeline.h"
#include "services/data/data_center.h"
#include "services/memory/asset_handle_pool_ability.h"
#include "services/modules/module_mgr.h"
#include "services/quality/quality_setting_ability.h"
#include "services/root/app_config_ability.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

// The one task scheduled as blocking. It has no co_await, so the steps run straight through in
// this order: the modules are started and the managers set up before the modules are registered,
// and the bridge comes up last.
Task<> TaskInitManagersAppStart() {
    StopWatchHelper::AppLaunchLog("InitMgrs1Star", "这是AppStart时初始化的Managers  Start");
    // Its outcome is not awaited, so no step below may count on the environment being known.
    MyApp::AppConfigAbility()->TaskGetEnvAsync();

    const auto modules = ModuleMgr::Instance();
    modules->Start();
    Composition::InitManagers();
    Composition::RegisterModules(*modules);
    modules->Stack.AddDefaultContainers();
    modules->Service->RegisterModuleService();

    NativeManager::Init();
    StopWatchHelper::AppLaunchLog("InitMgrs1End", "这是AppStart时初始化的Managers End");
    co_return;
}

Task<> TaskAssetsystemInit() {
    StopWatchHelper::AppLaunchLogBegin("UnityAppInit", "AssetInit");
    co_await New<AppBootstrapPipeline>()->InitializeAssetSystem(New<AppBootstrapContext>());
    StopWatchHelper::AppLaunchLogEnd("UnityAppInit", "AssetInit");
    // Read after the await, so that the version logged is the one in force once the asset system
    // is up.
    Log::Info("starting with version {} of the resources",
              PackageVersionHelper::GetRecentVersion(kResourcePackage));
}

// Not a coroutine itself: it hands the wrapper's task straight to the caller.
Task<> TaskQualitySettingInit() {
    return AutoTryCatch::TryCatchFuncation(MyApp::QualitySettingAbility()->InitAsync());
}

Task<> TaskSchemaToolInit() {
    // Both tasks are scheduled in the same stage, in parallel, so the stage gives no order between
    // them; this await does. The asset task is thus asked to run from here as well as by its
    // stage.
    co_await ColdTaskScheduler::GetTaskRunAble(ColdTaskKey::kAssetsystemInit)->RunAsync();
    co_await SchemaTool::InitAsync();
    StopWatchHelper::AppLaunchLog(StopWatchHelper::Tag, "TaskSchemaToolInit End");
}

Task<> TaskAvatarAccountInfoInit() {
    // Ends once the data is there, however late; no time limit is set here.
    co_await engine::WaitUntil([] { return DataCenter::Instance()->DataCenterData != nullptr; });
    StopWatchHelper::AppLaunchLog(StopWatchHelper::Tag, "GetFirstSceneData End");
}

Task<> TaskInitManagerAssetSysteOver() {
    StopWatchHelper::AppLaunchLogBegin("UnityAppInit", "InitMgrs2");
    // Only started, not awaited: the two log lines enclose the launch of the request, not its
    // answer.
    AppStartTaskRefactor::StartGetServiceTimeTask();
    StopWatchHelper::AppLaunchLogEnd("UnityAppInit", "InitMgrs2");
    co_return;
}

Task<> TaskBasicLoadComplete() {
    // An early login asks for this task by key, before its stage has come.
    co_await ColdTaskScheduler::GetTaskRunAble(ColdTaskKey::kSchemaToolInit)->RunAsync();
    // Needs the schema tool, hence the await above, which in turn waits for the asset system.
    Composition::ReadTables();
}

Task<> TaskAvatarWarmup() {
    Composition::WarmUp();
    co_return;
}

Task<> TaskAssetPoolPreload() {
    MyApp::GetAbility<AssetHandlePoolAbility>()->Preload();
    co_return;
}

/// Gives a login and a logout their parts in the start and in the page stack.
void FollowAccount(DataCenter& data) {
    // Login waits on the returned task, and so on the whole chain: basic load, then schema tool,
    // then asset system.
    data.PrepareLogin = [] {
        return ColdTaskScheduler::GetTaskRunAble(ColdTaskKey::kBasicLoadComplete)->RunAsync();
    };
    data.LoggingOut += [] { ColdStartPipeline::Instance()->CancellationTokenSource().Cancel(); };
    data.LoggedOut += [] {
        const auto modules = ModuleMgr::Instance();
        const auto close = New<ContainerCloseMsg>();
        // With no page open the message keeps its default ContainerId, and is still sent.
        if (const auto& page = modules->Stack.CurrentContainer()) {
            close->ContainerId = page->ContainerId();
        }
        modules->EnqueueCommand(close);
    };
}

// Fits a plain function to the scheduler, under the key by which other tasks can find it.
class ColdTask final : public AbsTaskRunAble {
public:
    using Work = Task<> (*)();

    ColdTask(std::string_view key, Work work) : AbsTaskRunAble(key), work_(work) {}

private:
    Task<> InnerRunAsync() override { return work_(); }

    // A function pointer, not a lambda with captures: a coroutine would go on using captures after
    // the lambda had gone.
    Work work_;
};

class ColdStart final : public ColdStartPipeline {
    void BuildRoot() override {
        MyApp::Init(&Composition::AddRootAbilities);
        FollowAccount(*DataCenter::Instance());
    }

    void ScheduleTasks() override {
        using Stage = ColdSchedulerDefine;
        using Key = ColdTaskKey;

        Schedule(Stage::OnAppStart, "TaskInitManagersAppStart", TaskInitManagersAppStart, true);

        Schedule(Stage::OnDefault, Key::kAssetsystemInit, TaskAssetsystemInit);
        Schedule(Stage::OnDefault, Key::kQualitySettingInit, TaskQualitySettingInit);
        Schedule(Stage::OnDefault, Key::kSchemaToolInit, TaskSchemaToolInit);
        Schedule(Stage::OnDefault, Key::kAvatarAccountInfoInit, TaskAvatarAccountInfoInit);

        // The backgrounds are fetched now, at scheduling, not when the task runs.
        const auto home = New<TaskLoadHomeResource>(Composition::GetHomeBackgrounds());
        GetColdTaskScheduler(Stage::OnAssetSystemOver)->ScheduleTaskParallel(home, false);
        Schedule(Stage::OnAssetSystemOver, "TaskInitManagerAssetSysteOver",
                 TaskInitManagerAssetSysteOver);

        // The stage is the latest point at which this begins; a login can bring it forward through
        // PrepareLogin.
        Schedule(Stage::OnSchemaToolOver, Key::kBasicLoadComplete, TaskBasicLoadComplete);

        Schedule(Stage::OnAfterColdStart, "TaskAfterColdStart", TaskAvatarWarmup);
        Schedule(Stage::OnAfterColdStart, "TaskAssetPoolPreload", TaskAssetPoolPreload);
    }

    void Schedule(std::string_view stage, std::string_view key, ColdTask::Work work,
                  bool isBlocking = false) {
        GetColdTaskScheduler(stage)->ScheduleTaskParallel(New<ColdTask>(key, work), isBlocking);
    }
};

// The class is in an unnamed namespace, so other sources can reach it only through this
// registration.
REGISTER_TYPE(ColdStart);

}  // namespace
}  // namespace diorama
