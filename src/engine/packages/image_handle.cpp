/*
 * Loads a picture from a local file or a URL and makes a texture of it. Run waits for the transfer
 * frame by frame, if there is one, then decodes and shrinks in a single step.
 */
#include "engine/packages/image_handle.h"

#include "base/log.h"
#include "engine/platform/web_request.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

Ref<Texture> MakeTexture(std::string_view bytes, const ImageRequest& request) {
    Image image = Image::Decode(bytes);
    int level = 0;
    // Halves while either side is at least twice its target. For 1000x600 and a request of 200x200
    // it stops at level 2, 250x150, so the shorter side may end below its target.
    while (request.width > 0 && request.height > 0 &&
           (image.Width() >> level >= 2 * request.width ||
            image.Height() >> level >= 2 * request.height)) {
        ++level;
    }
    const auto texture = New<Texture>(level == 0 ? std::move(image) : image.Mip(level));
    texture->wrapMode = WrapMode::Clamp;
    texture->mipmaps = true;
    return texture;
}

}  // namespace

std::string ImageRequest::PoolKey() const {
    // Addresses that differ only in their query share a key; without a "?", find gives npos and
    // the whole URL is used.
    return fmt::format("{}_{}_{}", url.substr(0, url.find('?')), width, height);
}

ImageHandle::ImageHandle(ImageRequest request)
    : AssetHandle(request.PoolKey(), TypeOf<Texture>()), request_(std::move(request)) {
    IsWebImage = true;
}

Routine ImageHandle::Run() {
    Ref<WebTransfer> transfer;
    if (request_.localPath.empty()) {
        transfer = WebTransfer::Start({.url = request_.url});
        while (!Ready(*transfer)) co_yield WaitForNextFrame();
    }
    try {
        if (transfer && !transfer->Wait().Ok()) throw Error(transfer->Wait().error);
        asset_ =
            MakeTexture(transfer ? transfer->Wait().body : ReadFile(request_.localPath), request_);
    } catch (const Error& error) {
        // The query is left out, as it may hold a token.
        const Error named("{}: {}", request_.url.substr(0, request_.url.find('?')), error.what());
        Log::Warning("{}", named.what());
        throw named;
    }
}

}  // namespace engine
