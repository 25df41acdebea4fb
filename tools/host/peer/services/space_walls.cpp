// The pages that a room's walls open. Each answers when it closes, and the wall then reloads.

#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kSpaceWalls([](Phone& phone) {
    for (const char* route : {"feed_page", "space_content_publish_page",
                              "space_boast_board_history_page", "music_list_page"}) {
        phone.pages.AddRoute(route);
    }
});

}  // namespace
}  // namespace host
