/*
 * Runs the shared library through its C interface, in a 72x128 offscreen context and temporary
 * folders. The fixture offers one valid configuration; a test starts from it or from a changed
 * copy, calls the library, and judges by status codes, diorama_last_error and the JSON of
 * diorama_inspect. Order matters: frames and touches are accepted between a start and a stop, and
 * a stop needs the context of the start unless that was reported lost.
 */
#include <gmock/gmock.h>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <GLES3/gl31.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "diorama.h"
#include "egl/offscreen_context.h"
#include "support/base_test.h"

namespace {

using testing::HasSubstr;

/// Drives libdiorama.so, which has its own copy of everything below the C interface.
class CInterface : public test::BaseTest {
protected:
    // A test that leaves early through an ASSERT would otherwise hand the next one a running
    // library. The members are still alive here, among them the context that a stop needs. The
    // status is ignored, as the test may have stopped it already.
    ~CInterface() override { diorama_stop(); }

    CInterface() {
        base::WriteFileAtomically(builtIn / "Resources/Scenes/Lamp.json",
                                  R"({"children": [{"name": "Lamp"}]})");
        // The misspelt key "nmae" is on purpose: ABadStartSaysWhyAndLeavesItStopped expects the
        // loader to reject it by its place, children[0].
        base::WriteFileAtomically(builtIn / "Resources/Scenes/Broken.json",
                                  R"({"children": [{"nmae": "Lamp"}]})");
    }

    tools::OffscreenContext context{72, 128};
    // Both folders are declared ahead of valid because it keeps bare c_str() pointers into them. A
    // copied configuration borrows the same pointers.
    const base::Path builtIn = TempFolder() / "builtin";
    const base::Path data = TempFolder() / "data";
    const DioramaConfig valid{.struct_size = sizeof(DioramaConfig),
                              .host = {.call = [](auto...) { return true; }},
                              .folders = {builtIn.c_str(), data.c_str(), data.c_str()},
                              .screen = {72, 128},
                              .first_scene = "Lamp"};
};

TEST_F(CInterface, StartsAgainFromNothingAfterAStop) {
    std::vector<std::string> counts;
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(diorama_start(&valid), DIORAMA_OK) << diorama_last_error();
        EXPECT_EQ(diorama_start(&valid), DIORAMA_WRONG_STATE);
        EXPECT_EQ(diorama_deliver_touch(0, DIORAMA_TOUCH_BEGAN, 10, 10), DIORAMA_OK);
        EXPECT_EQ(diorama_run_frame(0), DIORAMA_OK);
        // Counted after a touch and a frame, so that anything those create and a stop fails to
        // clear would show as a difference between the two runs.
        counts.push_back(diorama_inspect("objects"));
        ASSERT_EQ(diorama_stop(), DIORAMA_OK);
        EXPECT_STREQ(diorama_inspect("objects"), "{}");
    }
    EXPECT_THAT(counts[0], HasSubstr("engine::Node"));
    EXPECT_EQ(counts[0], counts[1]);
}

TEST_F(CInterface, AStartRemovesWhatAWriteLeftWhenTheLastRunWasKilled) {
    // The text breaks off inside a value, like a write that was cut short. A start has to clear
    // away this leftover, which lies beside preferences.json under a longer name.
    base::WriteFileAtomically(data / "preferences.json.4242-3.tmp", R"({"half":)");
    ASSERT_EQ(diorama_start(&valid), DIORAMA_OK) << diorama_last_error();
    EXPECT_FALSE(std::filesystem::exists(data / "preferences.json.4242-3.tmp"));
}

TEST_F(CInterface, ACallbackMayDeliverAFrameButNotStopTheLibrary) {
    base::WriteFileAtomically(builtIn / "Resources/Scenes/Bridge.json",
                              R"({"children": [{"components": {"NativeSignal": {}}}]})");
    static constexpr std::string_view kHeartbeat =
        R"({"ver":null,"type":"invokeHeartbeat","seq":"","count":1,"index":0,"body":"[\"1\"]"})";
    int recalls = 0;
    DioramaConfig config = valid;
    config.first_scene = "Bridge";
    // The C callback is a plain function pointer, so the lambda captures nothing and the counter
    // arrives through the host's context pointer. kHeartbeat is static for the same reason.
    config.host = {&recalls, [](void* count, auto...) {
                       ++*static_cast<int*>(count);
                       EXPECT_EQ(diorama_stop(), DIORAMA_WRONG_STATE);
                       // The frame delivered here waits for the next diorama_run_frame, so one
                       // call to the host per frame gives 1, 2, 3. Were it handled at once, the
                       // callback would call itself without end.
                       return diorama_deliver_frame(kHeartbeat.data(), kHeartbeat.size()) ==
                              DIORAMA_OK;
                   }};
    ASSERT_EQ(diorama_start(&config), DIORAMA_OK) << diorama_last_error();

    diorama_deliver_frame(kHeartbeat.data(), kHeartbeat.size());
    for (int frame = 1; frame <= 3; ++frame) {
        diorama_run_frame(DIORAMA_SKIP_DRAWING);
        EXPECT_EQ(recalls, frame);
    }
    EXPECT_EQ(diorama_stop(), DIORAMA_OK);
}

TEST_F(CInterface, ListsTheWidgetsThatCanBeSeenWhereATouchWouldFindThem) {
    // The canvas is 36 units wide on 72 pixels, so a unit is 2 pixels. Mute fills the upper right
    // quarter, 36 by 64 pixels around (54, 32) counted from the top left. Away is moved by 50
    // units, or 100 pixels, and so leaves the screen; Faded has alpha 0; On is hidden until the
    // toggle is set.
    base::WriteFileAtomically(builtIn / "Resources/Scenes/Lamp.json", R"({"children": [
        {"name": "UI", "components": {"Canvas": {"referenceWidth": 36}, "GraphicRaycaster": {}}, "children": [
            {"name": "Mute", "components": {"RectTransform": {"anchorMin": [0.5, 0.5]}, "SpriteImage": {},
                                            "Toggle": {"whenOn": "@On"}}},
            {"name": "On", "components": {"Text": {"text": "静音"}}},
            {"name": "Faded", "components": {"CanvasGroup": {"alpha": 0, "blocksRaycasts": false}}},
            {"name": "Away", "components": {"RectTransform": {"anchoredPosition": [50, 0]}, "Text": {}}}]},
        {"components": {"EventSystem": {}}}]})");
    ASSERT_EQ(diorama_start(&valid), DIORAMA_OK) << diorama_last_error();
    const auto widgetsAfterFrames = [] {
        for (int i = 0; i < 3; ++i) diorama_run_frame(DIORAMA_SKIP_DRAWING);
        return std::string(diorama_inspect("widgets"));
    };
    EXPECT_EQ(
        widgetsAfterFrames(),
        R"([{"path":"UI","x":36,"y":64,"width":72,"height":128},)"
        R"({"path":"UI/Mute","color":"FFFFFFFF","x":54,"y":32,"width":36,"height":64,"control":true}])");

    // The touch goes to the centre that the list gave for Mute, which shows that listed places are
    // in touch coordinates.
    diorama_deliver_touch(0, DIORAMA_TOUCH_BEGAN, 54, 32);
    diorama_deliver_touch(0, DIORAMA_TOUCH_ENDED, 54, 32);
    EXPECT_THAT(widgetsAfterFrames(),
                HasSubstr(R"({"path":"UI/On","text":"静音","color":"5A4640FF",)"));
    // The nodes are all there, the faded and the one out of sight too.
    EXPECT_THAT(std::string(diorama_inspect("tree")),
                HasSubstr(R"({"path":"UI/Faded","active":true,"layer":"Default"})"));
    EXPECT_EQ(diorama_stop(), DIORAMA_OK);
}

TEST_F(CInterface, ABadStartSaysWhyAndLeavesItStopped) {
    static constexpr DioramaSetting kNoValue{"key", nullptr};
    // Each row damages one setting in a fresh copy and names a part of the message expected.
    // "/dev/null/x" cannot be made into a folder, whoever runs the test, because /dev/null is not
    // a directory.
    const struct {
        void (*spoil)(DioramaConfig&);
        DioramaStatus status;
        const char* error;
    } cases[] = {
        {[](auto& c) { c.struct_size = 0; }, DIORAMA_INVALID_ARGUMENT,
         "struct_size is 0: set it to sizeof(DioramaConfig)"},
        {[](auto& c) { c.struct_size += 8; }, DIORAMA_INVALID_ARGUMENT,
         "the host was built against a diorama.h that does not fit it"},
        {[](auto& c) { c.host.call = nullptr; }, DIORAMA_INVALID_ARGUMENT, "host.call"},
        {[](auto& c) { c.folders.data = nullptr; }, DIORAMA_INVALID_ARGUMENT, "folders.data"},
        {[](auto& c) { c.folders.built_in = "nowhere"; }, DIORAMA_INVALID_ARGUMENT, "nowhere"},
        {[](auto& c) { c.folders.cache = "/dev/null/x"; }, DIORAMA_FAILED, "/dev/null/x"},
        {[](auto& c) { c.screen.height = 0; }, DIORAMA_INVALID_ARGUMENT, "72x0"},
        {[](auto& c) { c.time.fixed_step = NAN; }, DIORAMA_INVALID_ARGUMENT, "fixed_step"},
        {[](auto& c) { c.settings = &kNoValue, c.setting_count = 1; }, DIORAMA_INVALID_ARGUMENT,
         "setting"},
        {[](auto& c) { c.first_scene = "Absent"; }, DIORAMA_FAILED, "Scenes/Absent"},
        {[](auto& c) { c.first_scene = "Broken"; }, DIORAMA_FAILED, "Broken.json: children[0]"},
    };
    for (const auto& [spoil, status, error] : cases) {
        DioramaConfig config = valid;
        spoil(config);
        EXPECT_EQ(diorama_start(&config), status) << error;
        EXPECT_THAT(diorama_last_error(), HasSubstr(error));
        // A running library accepts these two, so their refusal shows that the failed start left
        // nothing half open. The next row then starts from that state.
        EXPECT_EQ(diorama_run_frame(0), DIORAMA_WRONG_STATE);
        EXPECT_EQ(diorama_deliver_frame("{}", 2), DIORAMA_WRONG_STATE);
        EXPECT_STREQ(diorama_inspect("objects"), "{}");
    }
}

TEST_F(CInterface, WantsItsContextCurrentToStartAndToDraw) {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    const EGLContext current = eglGetCurrentContext();
    const auto release = [&] {
        ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
    };
    const auto restore = [&] { ASSERT_TRUE(eglMakeCurrent(display, surface, surface, current)); };

    release();
    EXPECT_EQ(diorama_start(&valid), DIORAMA_WRONG_STATE);
    EXPECT_THAT(diorama_last_error(), HasSubstr("diorama_start needs an OpenGL ES 3.1 context"));
    EXPECT_EQ(diorama_run_frame(DIORAMA_SKIP_DRAWING), DIORAMA_WRONG_STATE);

    restore();
    ASSERT_EQ(diorama_start(&valid), DIORAMA_OK) << diorama_last_error();
    release();
    // Once started, a frame that skips drawing runs without a context, while a drawing one is
    // refused. That refusal is not fatal: with the context back, the same run draws again.
    EXPECT_EQ(diorama_run_frame(DIORAMA_SKIP_DRAWING), DIORAMA_OK);
    EXPECT_EQ(diorama_run_frame(0), DIORAMA_WRONG_STATE);
    EXPECT_THAT(diorama_last_error(), HasSubstr("a frame that draws needs"));
    restore();
    EXPECT_EQ(diorama_run_frame(0), DIORAMA_OK);
    EXPECT_EQ(diorama_stop(), DIORAMA_OK);
}

/// A room with a camera, a light, a shadow and a skybox: enough GL objects of each kind.
constexpr const char* kRoom = R"({"children": [
  {"name": "Camera", "tag": "MainCamera", "position": [6, 6.2, -6], "rotation": [30, -45, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 4.2}}},
  {"name": "Sun", "rotation": [50, -25, 0], "components": {"Light": {"color": "#FFF3E0"}}},
  {"name": "Air", "components": {"Environment": {"skybox": {"shader": "Sky"}}}},
  {"name": "Floor", "position": [0, -0.1, 0], "scale": [4, 0.2, 4], "components": {"MeshRenderer":
    {"mesh": "Cube", "materials": [{"properties": {"_BaseColor": "#F0CFA8"}}]}}},
  {"name": "Box", "position": [-1.2, 0.5, 1.2], "rotation": [0, 20, 0], "components":
    {"MeshRenderer": {"mesh": "Cube", "materials": [{"properties": {"_BaseColor": "#9FD6C4"}}]}}}]})";

/// What the default framebuffer shows after a few frames.
std::vector<std::uint8_t> DrawnPicture() {
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(diorama_run_frame(0), DIORAMA_OK);
    std::vector<std::uint8_t> pixels(72 * 128 * 4);
    // Reads from whichever context is current on the calling thread, so that has to be the
    // library's. Four bytes a pixel make 72 * 128 * 4 = 36864.
    glReadPixels(0, 0, 72, 128, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return pixels;
}

int GlObjects() {
    // The count can still be read after a stop or a lost context, which lets the tests check that
    // it has fallen to 0.
    return nlohmann::json::parse(diorama_inspect("resources"))["glObjects"].get<int>();
}

TEST_F(CInterface, BelongsToTheThreadAndTheContextThatStartedIt) {
    ASSERT_EQ(diorama_start(&valid), DIORAMA_OK) << diorama_last_error();
    std::thread([] {
        // This thread gets a context of its own, so the refusals below are due to the thread and
        // not to a missing context.
        const tools::OffscreenContext own{72, 128};
        EXPECT_EQ(diorama_run_frame(0), DIORAMA_WRONG_STATE);
        EXPECT_THAT(diorama_last_error(),
                    HasSubstr("diorama_run_frame was called on another thread"));
        EXPECT_EQ(diorama_context_lost(), DIORAMA_WRONG_STATE);
        EXPECT_THAT(diorama_last_error(),
                    HasSubstr("diorama_context_lost was called on another thread"));
        // So this thread has taken nothing over, and cannot stop the library either.
        for (const DioramaStatus status :
             {diorama_deliver_frame("{}", 2), diorama_deliver_touch(0, DIORAMA_TOUCH_BEGAN, 1, 1),
              diorama_pause(), diorama_low_memory(), diorama_stop()}) {
            EXPECT_EQ(status, DIORAMA_WRONG_STATE);
        }
        EXPECT_EQ(diorama_inspect("objects"), nullptr);
    }).join();

    // Another context on the library's own thread, as when a lost one was made again unsaid.
    const tools::OffscreenContext other{72, 128};
    // Even a frame that skips drawing is refused here, though it would run with no context current
    // at all: a different context may mean that the old one is gone, and the host has to say so.
    for (const DioramaStatus status :
         {diorama_run_frame(0), diorama_run_frame(DIORAMA_SKIP_DRAWING), diorama_stop()}) {
        EXPECT_EQ(status, DIORAMA_WRONG_STATE);
        EXPECT_THAT(diorama_last_error(),
                    HasSubstr("that is not the one the library started with; if that one has "
                              "been lost, call diorama_context_lost first"));
    }
    context.MakeCurrent();
    EXPECT_EQ(diorama_run_frame(0), DIORAMA_OK) << diorama_last_error();
    EXPECT_EQ(diorama_stop(), DIORAMA_OK);
}

TEST_F(CInterface, ACallRefusedOnAnotherThreadChangesNothingWhileItDraws) {
    ASSERT_EQ(diorama_start(&valid), DIORAMA_OK) << diorama_last_error();
    EXPECT_EQ(diorama_deliver_frame(nullptr, 0), DIORAMA_INVALID_ARGUMENT);
    // The last error is kept per thread: this one must survive all the refusals that the other
    // thread collects.
    const std::string ownError = diorama_last_error();

    std::atomic<bool> drawing = true;
    std::atomic<int> refused = 0;
    std::thread foreign([&] {
        while (drawing) {
            for (const DioramaStatus status :
                 {diorama_run_frame(DIORAMA_SKIP_DRAWING), diorama_deliver_frame("{}", 2),
                  diorama_pause(), diorama_start(&valid), diorama_context_lost()}) {
                refused += status == DIORAMA_WRONG_STATE;
            }
            EXPECT_THAT(diorama_last_error(), HasSubstr("was called on another thread"));
        }
    });
    int drawn = 0;
    // Goes on past 300 frames until 100 calls were refused, at five a round, so the two threads
    // have surely overlapped.
    for (int frame = 0; frame < 300 || refused < 100; ++frame) {
        drawn += diorama_run_frame(0) == DIORAMA_OK;
        // drawn equals frame + 1 while all frames succeed, so one failure is reported at that
        // frame and at each later one.
        if (drawn <= frame) ADD_FAILURE() << diorama_last_error();
    }
    // Lowered before the join, which would otherwise wait for a loop that does not end.
    drawing = false;
    foreign.join();
    EXPECT_EQ(diorama_last_error(), ownError);
    EXPECT_EQ(diorama_stop(), DIORAMA_OK) << diorama_last_error();
}

TEST_F(CInterface, StopsOnlyInItsContextOrOnceItIsLost) {
    ASSERT_EQ(diorama_start(&valid), DIORAMA_OK) << diorama_last_error();
    const EGLDisplay display = eglGetCurrentDisplay();
    ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
    EXPECT_EQ(diorama_stop(), DIORAMA_WRONG_STATE);
    EXPECT_THAT(diorama_last_error(), HasSubstr("diorama_stop needs an OpenGL ES 3.1 context"));
    EXPECT_EQ(diorama_run_frame(DIORAMA_SKIP_DRAWING), DIORAMA_OK) << "it runs on";

    // With the context reported lost there is nothing left to delete through GL, so the stop is
    // accepted with none current.
    EXPECT_EQ(diorama_context_lost(), DIORAMA_OK);
    EXPECT_EQ(diorama_stop(), DIORAMA_OK) << diorama_last_error();
    EXPECT_EQ(GlObjects(), 0);
    EXPECT_EQ(diorama_context_lost(), DIORAMA_WRONG_STATE);
    context.MakeCurrent();
}

TEST_F(CInterface, DrawsTheSamePictureInANewContextAfterTheOldOneIsLost) {
    base::WriteFileAtomically(builtIn / "Resources/Scenes/Room.json", kRoom);
    DioramaConfig config = valid;
    config.first_scene = "Room";
    // Held by pointer so the test can destroy it midway, as the fixture's own context lives until
    // the end.
    auto first = std::make_unique<tools::OffscreenContext>(72, 128);
    ASSERT_EQ(diorama_start(&config), DIORAMA_OK) << diorama_last_error();
    const std::vector<std::uint8_t> before = DrawnPicture();
    // Guards the later comparison: two blank pictures would be equal as well.
    ASSERT_NE(std::ranges::count(before, 0), std::ssize(before)) << "the room is drawn";
    const int objects = GlObjects();
    EXPECT_GT(objects, 4);

    // As a phone's view does: the context goes, frames run unseen, then a new thread and context.
    first.reset();
    EXPECT_EQ(diorama_context_lost(), DIORAMA_OK);
    EXPECT_EQ(GlObjects(), 0);
    EXPECT_EQ(diorama_run_frame(DIORAMA_SKIP_DRAWING), DIORAMA_OK);
    EXPECT_EQ(diorama_run_frame(0), DIORAMA_WRONG_STATE) << "no context to draw in";
    // Reporting the loss also frees the library from its first thread, so this one may draw and
    // stop it. Equal pixels and an equal object count show that the objects were made again, and
    // none twice.
    std::thread([&] {
        const tools::OffscreenContext second{72, 128};
        EXPECT_EQ(DrawnPicture(), before);
        EXPECT_EQ(GlObjects(), objects);
        EXPECT_EQ(diorama_stop(), DIORAMA_OK) << diorama_last_error();
        EXPECT_EQ(GlObjects(), 0);
    }).join();
    context.MakeCurrent();
}

TEST_F(CInterface, TakesTheStructsItWasHandedWithTheSizeTheHostKnew) {
    ASSERT_EQ(diorama_start(&valid), DIORAMA_OK) << diorama_last_error();
    const DioramaScreen taller{72, 160};
    EXPECT_EQ(diorama_resize_screen(&taller, sizeof taller), DIORAMA_OK) << diorama_last_error();
    EXPECT_EQ(diorama_resize(DioramaScreen{72, 128}), DIORAMA_OK) << "as a 1.0 host calls it";
    // The message gives 28, the 20 bytes of DioramaScreen and the 8 added, since a size larger
    // than the library knows is refused.
    EXPECT_EQ(diorama_resize_screen(&taller, sizeof taller + 8), DIORAMA_INVALID_ARGUMENT);
    EXPECT_THAT(diorama_last_error(), HasSubstr("the size of screen is 28"));
    EXPECT_EQ(diorama_resize_screen(nullptr, sizeof taller), DIORAMA_INVALID_ARGUMENT);

    // A host that knew fewer fields gets no more than it has room for.
    struct {
        DioramaWishes wishes;
        // A marker right behind the struct: a write beyond the given size would change it.
        std::uint32_t after = 0xA5A5A5A5;
    } held{{.frame_rate = -1, .quit = true}};
    EXPECT_EQ(diorama_read_wishes(&held.wishes, sizeof held.wishes), DIORAMA_OK);
    EXPECT_GE(held.wishes.frame_rate, 0);
    EXPECT_FALSE(held.wishes.quit);
    EXPECT_EQ(held.after, 0xA5A5A5A5);
    EXPECT_EQ(diorama_read_wishes(&held.wishes, 2), DIORAMA_INVALID_ARGUMENT);
    EXPECT_EQ(diorama_get_wishes(&held.wishes), DIORAMA_OK);
    EXPECT_EQ(diorama_stop(), DIORAMA_OK);
}

TEST(CInterfaceVersion, IsTheOneThatTheHeaderGives) {
    // Compares the number compiled into the library with the one in the header the test was built
    // with, so a stale library shows up.
    EXPECT_EQ(diorama_version(), DIORAMA_VERSION);
}

}  // namespace
