# The tests of code that runs on several threads, built under the thread sanitizer: the crowd
# simulator, its core on base alone and its agents and obstacles on the engine's scene; the
# reference-counted resources of kit; the network thread of the web requests and its inbox; the
# users of the engine's background runner, the file reads and writes that the atlas writer takes;
# the thread that deletes a folder, as the stickers' is; the action inbox that any thread may put
# into; the gate of the C interface, which refuses a call on another thread while the library's
# own thread calls; and the font's glyphs and the icons, drawn on a few threads at once. Only the sources they need are compiled, so that the race check costs a minute or two.

enable_testing()
add_subdirectory(src/base)
add_subdirectory(src/engine/platform)
add_subdirectory(src/engine/scene)

set(threaded_sources
    src/space/crowd/core/*.cpp src/space/crowd/*.cpp
    src/kit/callback_wait.cpp src/kit/ref_count_callback_wait.cpp
    src/kit/action_inbox.cpp src/kit/auto_try_catch.cpp
    src/kit/file_utility.cpp src/kit/file_utility_bridge.cpp
    src/engine/canvas/text/font.cpp src/engine/canvas/text/distance_field.cpp
    src/engine/canvas/text/icon.cpp
    tests/support/web/web_server.cpp)
set(threaded_tests
    tests/space/crowd/core/*_test.cpp tests/space/crowd/*_test.cpp
    tests/kit/ref_count_callback_wait_test.cpp tests/kit/action_inbox_test.cpp
    tests/kit/file_utility_test.cpp tests/kit/file_utility_bridge_test.cpp
    tests/engine/packages/web_request_test.cpp tests/engine/canvas/font_test.cpp
    tests/engine/canvas/icon_test.cpp tests/app/call_gate_test.cpp
    tests/support/base_test.cpp tests/support/engine_test.cpp tests/support/main.cpp
    tests/support/race_suppressions.cpp)
list(TRANSFORM threaded_sources PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM threaded_tests PREPEND ${PROJECT_SOURCE_DIR}/)
file(GLOB threaded_sources CONFIGURE_DEPENDS ${threaded_sources})
file(GLOB threaded_tests CONFIGURE_DEPENDS ${threaded_tests})

find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(race_tests ${threaded_sources} ${threaded_tests})
target_include_directories(race_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(race_tests PRIVATE engine_scene engine_platform PkgConfig::cpp-httplib
    PkgConfig::freetype2 PkgConfig::harfbuzz GTest::gmock GTest::gtest)
gtest_discover_tests(race_tests TEST_PREFIX race. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES)
