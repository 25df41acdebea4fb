// The doll stickers that the library renders for the host's pages: each sticker is told on its own.

#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kStickers([](Phone& phone) {
    phone.services.Accept("PuppetShowService/puppetDataCallBack");
});

}  // namespace
}  // namespace host
