/*
 * Turns the bytes of a PNG or a JPEG into tightly packed RGBA rows, choosing the decoder by the
 * leading bytes. Both decoders read the header first and refuse a side over 8192 before they
 * allocate, so the pixels take 256 MiB at most. An unknown signature, an oversized picture or a
 * decoder's error comes back as an empty optional.
 */
#include "host/shell/image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace host {
namespace {

/// Larger pictures are refused rather than decoded: a page shows a cover, not a poster.
constexpr std::uint32_t kMostPixelsAcross = 8192;

std::optional<Image> DecodePng(std::string_view bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    if (png.width > kMostPixelsAcross || png.height > kMostPixelsAcross) {
        png_image_free(&png);
        return std::nullopt;
    }
    // Set before the size is taken: PNG_IMAGE_SIZE works from this format, four bytes a pixel, and
    // the read converts grey or palette files to it.
    png.format = PNG_FORMAT_RGBA;
    Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

struct JpegErrors {
    // Must stay the first member: OnJpegError gets the manager's address and casts it back to the
    // whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg reports a broken file by this call, which must not return.
[[noreturn]] void OnJpegError(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->jump, 1);
}

std::optional<Image> DecodeJpeg(std::string_view bytes) {
    // Zeroed, so that the destroy call at the jump point does no harm even when creation itself
    // fails.
    jpeg_decompress_struct decoder{};
    JpegErrors errors{};
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.output_message = [](j_common_ptr) {};
    // Made before the jump point and not changed after it, as the jump asks of local variables;
    // what it points to may change.
    const auto image = std::make_unique<Image>();
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&decoder);
        return std::nullopt;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&decoder, TRUE);
    if (decoder.image_width > kMostPixelsAcross || decoder.image_height > kMostPixelsAcross) {
        jpeg_destroy_decompress(&decoder);
        return std::nullopt;
    }
    // Goes between the header, which sets the default colour space, and the start, which fixes it.
    // A JPEG has no alpha, so this format fills it with 255.
    decoder.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&decoder);
    image->width = static_cast<int>(decoder.output_width);
    image->height = static_cast<int>(decoder.output_height);
    const std::size_t stride = static_cast<std::size_t>(image->width) * 4;
    image->rgba.resize(stride * image->height);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = &image->rgba[decoder.output_scanline * stride];
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return std::move(*image);
}

}  // namespace

std::optional<Image> Image::Decode(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return DecodePng(bytes);
    if (bytes.starts_with("\xFF\xD8")) return DecodeJpeg(bytes);
    return std::nullopt;
}

}  // namespace host
