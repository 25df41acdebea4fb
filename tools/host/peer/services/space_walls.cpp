// The pages that a room's walls open. Each answers when it closes, and the wall then reloads.

#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kSpaceWalls([](Phone& phone) {
    phone.pages.AddRoute("feed_page", {.title = "动态"});
    phone.pages.AddRoute("space_content_publish_page", {.title = "发布动态"});
    phone.pages.AddRoute("space_boast_board_history_page", {.title = "夸夸墙"});
    phone.pages.AddRoute("music_list_page", {.title = "音乐列表"});
});

}  // namespace
}  // namespace host
