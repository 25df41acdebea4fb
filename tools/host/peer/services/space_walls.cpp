// The pages that a room's walls open, and the now-playing bar of the music wall. Each page answers
// when it closes, and the wall then reloads.

#include "host/peer/page_view.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kZoneScene[] = "SpaceScene";

/// The track that the room's music wall plays now ("UpdatePlayingMusic", a feed content with its
/// "music" list), over the zone that plays it.
struct NowPlaying {
    Json content;
    std::string container;
    bool folded = false;  // Put away by the user: the next tracks of that zone leave it so.
};

std::optional<PageView> NowPlayingBar(Phone& phone) {
    const NowPlaying& playing = phone.State<NowPlaying>();
    if (playing.folded || playing.container.empty() ||
        playing.container != TopSceneContainer(phone, kZoneScene)) {
        return std::nullopt;
    }
    const Json& music = Member(playing.content, "music");
    const Json& track = music.is_array() && !music.empty() ? music.front() : Json();
    std::string name = Text(track, "music_name");
    if (name.empty()) name = "一起听歌";
    // Its close button puts the bar away; the music plays on, as it does under a folded bar.
    return PageView{.route = "now_playing",
                    .title = "正在播放",
                    .lines = {name},
                    .strip = true,
                    .close = [&phone] { phone.State<NowPlaying>().folded = true; }};
}

const Topic kSpaceWalls([](Phone& phone) {
    phone.pages.AddRoute("feed_page", {.title = "动态"});
    phone.pages.AddRoute("space_content_publish_page", {.title = "发布动态"});
    phone.pages.AddRoute("space_boast_board_history_page", {.title = "夸夸墙"});
    phone.pages.AddRoute("music_list_page", {.title = "音乐列表"});

    AddPanel(phone, [&phone] { return NowPlayingBar(phone); });
    phone.services.Listen("UpdatePlayingMusic", [&](const Json& params) {
        NowPlaying& playing = phone.State<NowPlaying>();
        const std::string container = TopSceneContainer(phone, kZoneScene);
        const bool folded = playing.folded && playing.container == container;
        playing = params.is_object() ? NowPlaying{params, container, folded} : NowPlaying{};
    });
});

}  // namespace
}  // namespace host
