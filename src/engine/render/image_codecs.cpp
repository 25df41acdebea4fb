#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

// After <cstdio>, which they rely on.
#include <jerror.h>
#include <jpeglib.h>

#include "base/error.h"
#include "engine/render/image.h"

namespace engine {
namespace {

/// libpng takes a negative stride to mean that the bottom row comes first.
int BottomUpStride(const Image& image) {
    return -image.Width() * int(sizeof(Color32));
}

/// The most pixels that a decoded picture may have: 64 MiB as RGBA, which a 12-megapixel photo
/// fits. A picture is refused on its header, before anything the size of its pixels is made.
constexpr std::uint64_t kMaxDecodedPixels = 4096 * 4096;

/// The image that a picture of that size decodes into. Throws Error past the bound.
Image DecodedImage(std::uint64_t width, std::uint64_t height) {
    if (width * height > kMaxDecodedPixels) {
        throw Error("a picture of {} x {} pixels is more than the {} pixels that one may have",
                    width, height, kMaxDecodedPixels);
    }
    return Image(int(width), int(height));
}

/// The file without its gAMA chunk, which would otherwise turn its values as they are decoded.
std::string WithoutGamma(std::string_view bytes) {
    constexpr std::size_t kSignature = 8, kFrame = 12;  // Length, type and checksum.
    std::string kept(bytes.substr(0, kSignature));
    for (std::size_t at = kSignature; at + kFrame <= bytes.size();) {
        const auto* length = reinterpret_cast<const unsigned char*>(&bytes[at]);
        const std::size_t size = std::size_t(length[0]) << 24 | std::size_t(length[1]) << 16 |
                                 std::size_t(length[2]) << 8 | length[3];
        const std::size_t whole = std::min(kFrame + size, bytes.size() - at);
        if (bytes.substr(at + 4, 4) != "gAMA") kept += bytes.substr(at, whole);
        at += whole;
    }
    return kept;
}

Image DecodePng(std::string_view bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    const std::unique_ptr<png_image, decltype(&png_image_free)> cleanUp(&png, &png_image_free);
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        Image image = DecodedImage(png.width, png.height);
        png.format = PNG_FORMAT_RGBA;
        png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        if (png_image_finish_read(&png, nullptr, image.Pixels().data(), BottomUpStride(image),
                                  nullptr)) {
            return image;
        }
    }
    throw Error("damaged PNG: {}", static_cast<const char*>(png.message));
}

/// Turns libjpeg's failures into exceptions, without throwing through its frames.
class JpegErrors : public jpeg_error_mgr {
public:
    JpegErrors() {
        jpeg_std_error(this);
        error_exit = &Fail;
        emit_message = [](j_common_ptr codec, int) {
            // Left alone, a file that was cut off would come out padded with grey.
            if (codec->err->msg_code == JWRN_JPEG_EOF) Fail(codec);
        };
    }

    /// `calls` may be jumped out of, so it must own nothing that has a destructor.
    template <class Calls>
    void Run(const char* failure, Calls calls) {
        if (setjmp(landing_) != 0) throw Error("{}: {}", failure, &message_[0]);
        calls();
    }

private:
    static void Fail(j_common_ptr codec) {
        auto& self = *static_cast<JpegErrors*>(codec->err);
        self.format_message(codec, self.message_);
        std::longjmp(self.landing_, 1);
    }

    std::jmp_buf landing_;
    char message_[JMSG_LENGTH_MAX] = "";
};

/// libjpeg counts rows from the top, and has one row type for reading and writing.
JSAMPROW JpegRow(const Image& image, JDIMENSION fromTop) {
    const Color32& first = image.Pixels()[(image.Height() - 1 - fromTop) * image.Width()];
    return reinterpret_cast<JSAMPROW>(const_cast<Color32*>(&first));
}

Image DecodeJpeg(std::string_view bytes) {
    JpegErrors errors;
    jpeg_decompress_struct jpeg{.err = &errors};
    const std::unique_ptr<jpeg_decompress_struct, decltype(&jpeg_destroy_decompress)> cleanUp(
        &jpeg, &jpeg_destroy_decompress);
    errors.Run("damaged JPEG", [&] {
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&jpeg, TRUE);
    });
    Image image = DecodedImage(jpeg.image_width, jpeg.image_height);
    errors.Run("damaged JPEG", [&] {
        jpeg.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&jpeg);
        while (jpeg.output_scanline < jpeg.output_height) {
            JSAMPROW row = JpegRow(image, jpeg.output_scanline);
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
    });
    return image;
}

/// Collects libjpeg's output in a string.
struct JpegOutput : jpeg_destination_mgr {
    JpegOutput() {
        init_destination = [](j_compress_ptr jpeg) { Of(jpeg).Grow(); };
        empty_output_buffer = [](j_compress_ptr jpeg) -> boolean {
            Of(jpeg).Grow();
            return TRUE;
        };
        term_destination = [](j_compress_ptr jpeg) {
            Of(jpeg).bytes.resize(Of(jpeg).bytes.size() - jpeg->dest->free_in_buffer);
        };
    }

    static JpegOutput& Of(j_compress_ptr jpeg) { return *static_cast<JpegOutput*>(jpeg->dest); }

    void Grow() {
        const std::size_t used = bytes.size();
        free_in_buffer = std::max<std::size_t>(used, 1 << 16);
        bytes.resize(used + free_in_buffer);
        next_output_byte = reinterpret_cast<JOCTET*>(bytes.data() + used);
    }

    std::string bytes;
};

/// Collects libpng's output in a string, and turns its failures into exceptions without
/// throwing through its frames.
class PngOutput {
public:
    PngOutput()
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, this, &Fail, &Warn)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {
        if (!info_) {
            png_destroy_write_struct(&png_, nullptr);
            throw Error("cannot encode a PNG: out of memory");
        }
        png_set_write_fn(png_, this, &Append, &Flush);
    }
    PngOutput(const PngOutput&) = delete;
    PngOutput& operator=(const PngOutput&) = delete;
    ~PngOutput() { png_destroy_write_struct(&png_, &info_); }

    /// `calls` may be jumped out of, so it must own nothing that has a destructor.
    template <class Calls>
    void Run(Calls calls) {
        if (setjmp(landing_) != 0) throw Error("cannot encode a PNG: {}", &message_[0]);
        calls(png_, info_);
    }

    std::string bytes;

private:
    static PngOutput& Of(png_structp png) { return *static_cast<PngOutput*>(png_get_io_ptr(png)); }

    static void Fail(png_structp png, png_const_charp message) {
        auto& self = *static_cast<PngOutput*>(png_get_error_ptr(png));
        std::snprintf(&self.message_[0], sizeof(self.message_), "%s", message);
        std::longjmp(self.landing_, 1);
    }
    static void Warn(png_structp, png_const_charp) {}

    static void Append(png_structp png, png_bytep data, png_size_t size) {
        bool appended = true;
        try {
            Of(png).bytes.append(reinterpret_cast<const char*>(data), size);
        } catch (const std::bad_alloc&) {
            appended = false;
        }
        if (!appended) png_error(png, "out of memory");
    }
    static void Flush(png_structp) {}

    png_structp png_;
    png_infop info_;
    std::jmp_buf landing_;
    char message_[128] = "";
};

}  // namespace

Image Image::Decode(std::string_view bytes, PngGamma gamma) {
    if (bytes.starts_with("\x89PNG")) {
        return gamma == PngGamma::Ignored ? DecodePng(WithoutGamma(bytes)) : DecodePng(bytes);
    }
    if (bytes.starts_with("\xFF\xD8")) return DecodeJpeg(bytes);
    throw Error("not a PNG or JPEG image");
}

std::string Image::EncodePng(PngDeflate deflate) const {
    if (Empty()) throw Error("cannot encode an empty image");
    PngOutput output;
    output.Run([&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, png_uint_32(width_), png_uint_32(height_), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
        if (deflate == PngDeflate::Fast) {
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
            png_set_compression_level(png, 1);
            png_set_compression_strategy(png, Z_RLE);
        } else {
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
            png_set_compression_level(png, Z_DEFAULT_COMPRESSION);
        }
        png_write_info(png, info);
        for (int fromTop = 0; fromTop < height_; ++fromTop) {
            const Color32& first = pixels_[std::size_t(height_ - 1 - fromTop) * width_];
            png_write_row(png, reinterpret_cast<png_const_bytep>(&first));
        }
        png_write_end(png, info);
    });
    return std::move(output.bytes);
}

std::string Image::EncodeJpeg(int quality) const {
    JpegErrors errors;
    JpegOutput output;
    jpeg_compress_struct jpeg{.err = &errors};
    const std::unique_ptr<jpeg_compress_struct, decltype(&jpeg_destroy_compress)> cleanUp(
        &jpeg, &jpeg_destroy_compress);
    errors.Run("cannot encode a JPEG", [&] {
        jpeg_create_compress(&jpeg);
        jpeg.dest = &output;
        jpeg.image_width = width_;
        jpeg.image_height = height_;
        jpeg.input_components = sizeof(Color32);
        jpeg.in_color_space = JCS_EXT_RGBA;
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, quality, TRUE);
        jpeg_start_compress(&jpeg, TRUE);
        while (jpeg.next_scanline < jpeg.image_height) {
            JSAMPROW row = JpegRow(*this, jpeg.next_scanline);
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_compress(&jpeg);
    });
    return std::move(output.bytes);
}

}  // namespace engine
