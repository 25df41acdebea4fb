// The private chat as the host's chat page drives it: the development host's phone and server in
// this process, the library behind diorama.h, and a GL context on the software rasteriser, at
// 1080 x 2400. The friend is 10002, whose record names the meadow and a normal fire.

#include <GLES3/gl31.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "app_frames.h"
#include "avatar/model/actor.h"
#include "egl/offscreen_context.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/chat/chat_module.h"
#include "features/chat/gifs/image_ani.h"
#include "features/chat/gifs/whatsup_mgr.h"
#include "features/chat/states/chat_builder.h"
#include "features/chat/states/chat_states.h"
#include "features/chat/tips/avatar_ui_ability.h"
#include "features/chat/touch/gesture_ability.h"
#include "host/shell/session.h"
#include "kit/local_storage.h"
#include "library_heap.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/avatar_interact_component.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_view.h"

namespace diorama::bench {
namespace {

using Clock = std::chrono::steady_clock;
using host::Json;

constexpr DioramaScreen kPhone{1080, 2400};
const Json kPage = {{"previousPage", "PagePrivateLetterChat"},
                    {"opSessionId", "bench"},
                    {"isShowAvatar", 0},
                    {"IsShowDefaultBg", false}};
const Json kStart = {{"privateChatId", "10002"},
                     {"chatFriend", {{"userId", "10002"}, {"accountState", 0}}},
                     {"cameraParam", {{"cameraFovType", 0}}}};

/// The app on the development phone with its chat page, which the benchmark starts by hand. With
/// `countHeap` the library's blocks are counted, and every free takes a lock.
class ChatPhone : public BenchPhone {
public:
    explicit ChatPhone(bool drawEveryFrame = false, bool countHeap = false)
        : BenchPhone({.name = "chat",
                      .screen = kPhone,
                      .drawEveryFrame = drawEveryFrame,
                      .countHeap = countHeap}) {
        Boot();
        (*Phone().services.FindCommand("chat_hold"))({{"hold", true}});
    }

    static Ref<CObject> Chat() {
        const auto module = ModuleMgr::Instance()->CurrentModule<PrivateChatModule>();
        return module ? module->GetIMCObject() : nullptr;
    }

    /// Opens the chat page, which waits for its start record.
    void Open() {
        Phone().pages.OpenScene(PrivateChatModule::kSceneName, kPage);
        RunUntil([&] { return Phone().pages.Idle() && Chat(); }, "the chat's opening");
    }

    /// Starts the chat and hands over no stored actions.
    void Start() {
        Phone().CallLibrary("InteractiveZoneService/StartPrivateChat", kStart);
        Phone().CallLibrary("InteractiveZoneService/PlayPrivateChatEvent", "[]");
    }

    /// A page over the chat, and back.
    void PauseAndResume() {
        Phone().pages.OpenScene("Empty");
        Phone().pages.Close();
        RunUntil([&] { return Phone().pages.Idle(); }, "a pause and resume");
    }

    static bool AvatarsLoaded() {
        const auto chat = Chat();
        if (!chat) return false;
        const auto avatars =
            chat->GetCollection<CreateCompleteComponent, SpaceCSOAvatarComponent>()->ObjectList();
        if (avatars.size() != 2) return false;
        for (const auto& avatar : avatars) {
            if (!avatar->GetComp<CreateCompleteComponent>()->Value()) return false;
        }
        return true;
    }
    static bool Chatting() {
        const auto chat = Chat();
        return chat && chat->IsInState<ChatIMChatState>();
    }
};

/// From the start record to both avatars loaded, with the friend's record pooled and the actor
/// pool warm from a chat before; then to the Chat state, in frames of 1/30 s.
void Chat_StartToLoaded(benchmark::State& state) {
    ChatPhone app;
    app.Open();
    app.Start();
    app.RunUntil(ChatPhone::Chatting, "a first chat");
    int loadFrames = 0, toChat = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.PauseAndResume();
        state.ResumeTiming();
        const auto began = Clock::now();
        app.Start();
        loadFrames = app.RunUntil(ChatPhone::AvatarsLoaded, "the avatars' load");
        state.SetIterationTime(SecondsSince(began));
        state.PauseTiming();
        toChat = app.RunUntil(ChatPhone::Chatting, "the walk-in");
        state.ResumeTiming();
    }
    state.counters["frames_to_loaded"] = loadFrames;
    state.counters["frames_to_chat"] = toChat;
}
BENCHMARK(Chat_StartToLoaded)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// The library's part of a frame of the idle chat, drawing aside, with two avatars and a looping
/// fire; and what it allocates, in frames without the bridge's heartbeat.
void Chat_SteadyFrame(benchmark::State& state) {
    ChatPhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
    app.Open();
    app.Start();
    app.RunUntil(ChatPhone::Chatting, "the chat");
    app.Settle(150);
    MeasureLibraryFrames(state, app.Session());
}
BENCHMARK(Chat_SteadyFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

/// A whole frame of the idle chat, drawn and finished by the software rasteriser.
void Chat_DrawnFrame(benchmark::State& state) {
    ChatPhone app(/*drawEveryFrame=*/true);
    app.Open();
    app.Start();
    app.RunUntil(ChatPhone::Chatting, "the chat");
    app.Settle(30);
    const DrawCounts counts;
    MeasureDrawnFrames(state, app.Session());
    counts.Report(state);
}
BENCHMARK(Chat_DrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

/// The objects, GL objects and the library's heap before and after `repeat` runs of `change`,
/// each with the chat started again and settled.
template <class Change>
void CountAround(benchmark::State& state, ChatPhone& app, int repeat, Change change) {
    app.Settle();
    const Holdings before(app.Session());
    for (int i = 0; i < repeat; ++i) change();
    app.Settle();
    const Holdings after(app.Session());
    state.counters["objects_grown"] = after.ObjectsGrown(before);
    state.counters["gl_objects_grown"] = after.GlObjectsGrown(before);
    state.counters["heap_grown_MB"] = after.HeapGrownMegabytes(before);
}

/// 50 pauses and resumes of a started chat, after a first one has warmed the pools.
void Chat_PauseResume50(benchmark::State& state) {
    for (auto _ : state) {
        ChatPhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
        app.Open();
        app.Start();
        app.RunUntil(ChatPhone::Chatting, "the chat");
        app.PauseAndResume();
        app.Start();
        app.RunUntil(ChatPhone::Chatting, "the chat again");
        CountAround(state, app, 50, [&] {
            app.PauseAndResume();
            app.Start();
            app.RunUntil(ChatPhone::Chatting, "a resumed chat");
        });
    }
}
BENCHMARK(Chat_PauseResume50)->Unit(benchmark::kMillisecond)->Iterations(1);

/// 20 swaps of the friend's background, each with its fire, as the server's news brings them.
void Chat_BackgroundSwap20(benchmark::State& state) {
    for (auto _ : state) {
        ChatPhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
        app.Open();
        app.Start();
        app.RunUntil(ChatPhone::Chatting, "the chat");
        const auto& fire = *app.Phone().services.FindCommand("fire");
        const char* backgrounds[] = {"399100000000000002", "399100000000000001"};
        int turn = 0;
        const auto swap = [&] {
            fire({{"userid", "10002"}, {"background_img3d", backgrounds[turn++ % 2]}});
            app.Settle(20);
        };
        swap();
        swap();
        CountAround(state, app, 20, swap);
    }
}
BENCHMARK(Chat_BackgroundSwap20)->Unit(benchmark::kMillisecond)->Iterations(1);

// The actions

constexpr char kClap[] = "320000000000000201";
constexpr char kSitDown[] = "320000000000000102";
constexpr char kLoveseat[] = "130200100000000031";

Ref<CObject> ChildNamed(const char* name) {
    const auto chat = ChatPhone::Chat();
    if (!chat) return nullptr;
    for (const auto& each : chat->GetCollection()->ObjectList()) {
        if (each->Name() == name && !each->Destroying()) return each;
    }
    return nullptr;
}

bool Playing(const char* avatar, std::string_view assetId) {
    const auto entity = ChildNamed(avatar);
    const auto playing = entity ? entity->GetComp<AvatarPlayingAnimComponent>() : nullptr;
    return playing && playing->HasAssetId(assetId);
}

/// A chat that has started and settled, with the actions' assets loaded once.
void StartChatting(ChatPhone& app) {
    app.Open();
    app.Start();
    app.RunUntil(ChatPhone::Chatting, "the chat");
    app.Settle(30);
}

void Send(ChatPhone& app, const char* from, const char* assetId) {
    (*app.Phone().services.FindCommand("chat_action"))({{"from", from}, {"assetId", assetId}});
}

/// The friend's IM action to its animation playing on their avatar, its assets cached.
void Chat_ImActionToAnimation(benchmark::State& state) {
    ChatPhone app;
    StartChatting(app);
    int frames = 0;
    const char* poses[] = {kSitDown, "320000000000000101"};
    int turn = 0;
    for (const char* warm : poses) {
        Send(app, "friend", warm);
        app.RunUntil([&] { return Playing("PrivateChatAvatarFriend", warm); }, "a first pose");
    }
    for (auto _ : state) {
        const char* pose = poses[turn++ % 2];
        const auto began = Clock::now();
        Send(app, "friend", pose);
        frames = app.RunUntil([&] { return Playing("PrivateChatAvatarFriend", pose); }, "a pose");
        state.SetIterationTime(SecondsSince(began));
        state.PauseTiming();
        app.Settle(10);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(Chat_ImActionToAnimation)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

bool Seated() {
    const auto prop = ChildNamed("DoubleFurniture");
    const auto complete = prop ? prop->GetComp<CreateCompleteComponent>() : nullptr;
    if (!complete || !complete->Value()) return false;
    const std::string& id = prop->GetComp<ObjectIdComponent>()->Id_string();
    for (const char* avatar : {"PrivateChatAvatarMe", "PrivateChatAvatarFriend"}) {
        const auto entity = ChildNamed(avatar);
        const auto interact = entity ? entity->GetComp<AvatarInteractComponent>() : nullptr;
        if (!interact || !interact->TryGetSit(id)) return false;
    }
    return true;
}

/// The user's together pose to the prop loaded with both avatars on its seats, the prop's assets
/// cached by a first one.
void Chat_TogetherToSeated(benchmark::State& state) {
    ChatPhone app;
    StartChatting(app);
    Send(app, "me", kLoveseat);
    app.RunUntil(Seated, "a first together pose");
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Send(app, "me", kSitDown);
        app.RunUntil([] { return !ChildNamed("DoubleFurniture"); }, "the prop's removal");
        app.Settle(10);
        state.ResumeTiming();
        const auto began = Clock::now();
        Send(app, "me", kLoveseat);
        frames = app.RunUntil(Seated, "the together pose");
        state.SetIterationTime(SecondsSince(began));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(Chat_TogetherToSeated)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// The pair on the shared prop while the friend types and the user claps now and then.
void ActOut(ChatPhone& app) {
    StartChatting(app);
    Send(app, "me", kLoveseat);
    app.RunUntil(Seated, "the together pose");
    app.Phone().CallLibrary("InteractiveZoneService/ChatInputStateChange",
                            Json{{"actionType", "QX:TxtMsg"}});
    Send(app, "me", kClap);
    app.Settle(90);
}

/// The library's part of a frame with both avatars acting and the prop up, and what it allocates.
void Chat_ActingFrame(benchmark::State& state) {
    ChatPhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
    ActOut(app);
    MeasureLibraryFrames(state, app.Session());
}
BENCHMARK(Chat_ActingFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

/// The same, drawn and finished by the software rasteriser.
void Chat_ActingDrawnFrame(benchmark::State& state) {
    ChatPhone app(/*drawEveryFrame=*/true);
    ActOut(app);
    MeasureDrawnFrames(state, app.Session());
}
BENCHMARK(Chat_ActingDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

/// 100 IM actions of both sides in one frame, ten times, after which objects and heap are flat.
void Chat_ImActions100(benchmark::State& state) {
    for (auto _ : state) {
        ChatPhone app;
        StartChatting(app);
        const char* assets[] = {kClap, kSitDown, "320000000000000101", kLoveseat};
        const auto burst = [&] {
            for (int i = 0; i < 100; ++i) Send(app, i % 2 ? "me" : "friend", assets[i % 4]);
            app.Settle(30);
        };
        burst();
        CountAround(state, app, 10, burst);
    }
}
BENCHMARK(Chat_ImActions100)->Unit(benchmark::kMillisecond)->Iterations(1);

// Taps, tips and the gif counter

/// Where the avatar's body shows, as a fraction of the screen from its top left.
host::Point ScreenOf(const char* avatar) {
    const auto chat = ChatPhone::Chat();
    const auto camera = chat->GetAbility<ChatImGestureAbility>()->Receiver()->Camera();
    const auto pos = ChildNamed(avatar)->GetComp<AvatarPosInfoComponent>();
    const Vector3 screen =
        camera->WorldToScreenPoint((pos->GetBodyPosition() + pos->GetHeadPoint()) * 0.5f);
    return {screen.x / static_cast<float>(kPhone.width),
            1 - screen.y / static_cast<float>(kPhone.height)};
}

std::size_t OpenTips() {
    const auto chat = ChatPhone::Chat();
    const auto tips = chat ? chat->GetAbility<ChatIMAvatarUIAbility>() : nullptr;
    return tips ? tips->AvatarIndicates().size() : 0;
}

/// A tap on the friend to its tip open, and the next one to it closed, in frames from the lift: the
/// click waits out the double-click window first.
void Chat_TapToTip(benchmark::State& state) {
    ChatPhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
    StartChatting(app);
    const host::Point at = ScreenOf("PrivateChatAvatarFriend");
    int frames = 0;
    double first = -1, later = 0;
    for (auto _ : state) {
        const std::size_t before = OpenTips();
        app.Session().Touch(0, DIORAMA_TOUCH_BEGAN, at);
        app.Session().RunFrame();
        app.Session().Touch(0, DIORAMA_TOUCH_ENDED, at);
        const auto began = Clock::now();
        frames = 0;
        double slowest = 0;
        while (OpenTips() == before && frames < kPatience) {
            app.Session().RunFrame();
            slowest = std::max(slowest, LastLibraryFrame().seconds);
            ++frames;
        }
        state.SetIterationTime(SecondsSince(began));
        // The first tip makes the chat's tips root and reads the template.
        if (first < 0) {
            first = slowest;
        } else {
            later = std::max(later, slowest);
        }
        state.PauseTiming();
        app.Settle(10);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["first_slowest_frame_ms"] = first * 1000;
    state.counters["slowest_frame_ms"] = later * 1000;
}
BENCHMARK(Chat_TapToTip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

/// The library's part of a frame with both avatars' tips open and following their heads, and what
/// it allocates.
void Chat_TipsFollowingFrame(benchmark::State& state) {
    ChatPhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
    StartChatting(app);
    const auto tips = ChatPhone::Chat()->GetAbility<ChatIMAvatarUIAbility>();
    tips->OpenAvatarIndicate("10002");
    tips->OpenAvatarIndicate(DataCenter::Instance()->MyUserId);
    app.Settle(60);
    if (OpenTips() != 2) throw std::runtime_error("the tips did not open");
    MeasureLibraryFrames(state, app.Session());
}
BENCHMARK(Chat_TipsFollowingFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

/// A burst of 30 gifs over the friend's head: the slowest and the mean library frame while it
/// plays, and the objects alive before it and 1.7 s after its last gif.
void Chat_GifBurst30(benchmark::State& state) {
    for (auto _ : state) {
        ChatPhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
        StartChatting(app);
        const auto mgr = ChatPhone::Chat()->GetContext<ChatIMSceneContext>()->ChatImWhatsUpMgr();
        const auto actor =
            ChildNamed("PrivateChatAvatarFriend")->GetView<AvatarViewComponent>()->GetActor();
        const auto burst = [&] {
            LocalStorage::SetString("pfSendWhatsUpGifCount10002", "x0");
            mgr->PlaySendGif(30, actor);
        };
        burst();  // The templates' first copies.
        app.Settle(150);
        const Holdings before(app.Session());
        burst();
        double slowest = 0, total = 0;
        int frames = 0;
        // 30 gifs a tenth of a second apart: three seconds of frames.
        for (int frame = 0; frame < 95; ++frame) {
            app.Session().RunFrame();
            const LastFrame last = LastLibraryFrame();
            if (last.heartbeat) continue;
            slowest = std::max(slowest, last.seconds);
            total += last.seconds;
            ++frames;
        }
        state.counters["gifs_alive_at_end"] = TypeOf<ImageAni>().LiveCount();
        app.Settle(static_cast<int>(1.7 * 30) + 10);
        state.counters["slowest_frame_ms"] = slowest * 1000;
        state.counters["mean_frame_ms"] = total * 1000 / frames;
        state.counters["objects_grown"] = Holdings(app.Session()).ObjectsGrown(before);
        state.counters["gifs_alive_after"] = TypeOf<ImageAni>().LiveCount();
    }
}
BENCHMARK(Chat_GifBurst30)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace diorama::bench
