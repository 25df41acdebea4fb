#include "host/shell/picture.h"

#include <GLES3/gl31.h>
#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace host {

Picture Picture::Capture(int width, int height) {
    const auto pixels = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> rgba(pixels * 4);
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, bound);

    Picture picture;
    picture.width_ = width;
    picture.height_ = height;
    picture.rgb_.resize(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) std::copy_n(&rgba[i * 4], 3, &picture.rgb_[i * 3]);
    return picture;
}

void Picture::Cover(const PageCanvas& canvas) {
    if (canvas.Width() != width_ || canvas.Height() != height_) {
        throw std::logic_error("the host's layer is not of the picture's size");
    }
    const std::uint8_t* source = canvas.Pixels();
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = &rgb_[static_cast<std::size_t>(height_ - 1 - y) * width_ * 3];
        for (int x = 0; x < width_; ++x, source += 4) {
            const int keep = 255 - source[3];
            for (int channel = 0; channel < 3; ++channel) {
                std::uint8_t& value = row[x * 3 + channel];
                value = static_cast<std::uint8_t>(source[channel] + (value * keep + 127) / 255);
            }
        }
    }
}

bool Picture::Blank() const {
    return std::equal(rgb_.begin() + 3, rgb_.end(), rgb_.begin());
}

void Picture::Save(const std::filesystem::path& file) const {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width_),
                    .height = static_cast<png_uint_32>(height_),
                    .format = PNG_FORMAT_RGB,
                    .flags = PNG_IMAGE_FLAG_FAST};
    const int bottomUpStride = -3 * width_;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb_.data(), bottomUpStride, nullptr)) {
        throw std::runtime_error(file.string() + ": " + image.message);
    }
}

}  // namespace host
