/*
 * Reads the default framebuffer into an RGB buffer and works on it on the CPU: blending a canvas
 * over it, comparing or averaging rectangles, writing a PNG. Capture supplies the pixels, and GL
 * hands them over bottom row first, an order that the buffer keeps. Code that meets top-down data
 * or coordinates turns the rows over itself: Cover for the canvas, SpanOf for rectangles and Save
 * for the PNG.
 */
#include "host/shell/picture.h"

#include <GLES3/gl31.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace host {

Picture Picture::Capture(int width, int height) {
    const auto pixels = static_cast<std::size_t>(width) * height;
    // Four bytes a pixel keep every row a multiple of four, which fits GL's default pack alignment
    // at any width; the alpha is dropped below.
    std::vector<std::uint8_t> rgba(pixels * 4);
    GLint bound = 0;
    // The read binding is put back after the read, so that a capture between other GL work leaves
    // it as it was.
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
                // The canvas's colours count as premultiplied by their alpha, so only the value
                // beneath is scaled. Red 128 at alpha 128 over red 100 keeps 127: (100 * 127 +
                // 127) / 255 is 50, which makes 178.
                value = static_cast<std::uint8_t>(source[channel] + (value * keep + 127) / 255);
            }
        }
    }
}

bool Picture::Blank() const {
    // Compares the buffer with itself shifted by one pixel: if each pixel equals the one before
    // it, all equal the first. Needs at least one pixel.
    return std::equal(rgb_.begin() + 3, rgb_.end(), rgb_.begin());
}

Picture::Span Picture::SpanOf(const std::array<double, 4>& area) const {
    const auto column = [&](double fraction) {
        return std::clamp(static_cast<int>(fraction * width_ + 0.5), 0, width_);
    };
    // The rows are kept from the bottom up.
    const auto row = [&](double fraction) {
        return std::clamp(static_cast<int>((1 - fraction) * height_ + 0.5), 0, height_);
    };
    // On a picture of 720 by 1280, {0, 0, 0.5, 0.25} gives columns [0, 360) and rows [960, 1280),
    // as the top quarter has the highest row numbers.
    const Span span{column(area[0]), column(area[2]), row(area[3]), row(area[1])};
    if (span.left >= span.right || span.bottom >= span.top) {
        throw std::runtime_error("that rectangle holds no pixel");
    }
    return span;
}

double Picture::Difference(const Picture& other, const std::array<double, 4>& area) const {
    if (other.width_ != width_ || other.height_ != height_) {
        throw std::runtime_error("the two pictures are not of one size");
    }
    const auto [left, right, bottom, top] = SpanOf(area);
    std::int64_t sum = 0;
    for (int y = bottom; y < top; ++y) {
        const std::size_t begin = (static_cast<std::size_t>(y) * width_ + left) * 3;
        const std::size_t end = (static_cast<std::size_t>(y) * width_ + right) * 3;
        for (std::size_t i = begin; i < end; ++i) sum += std::abs(rgb_[i] - other.rgb_[i]);
    }
    return static_cast<double>(sum) / ((right - left) * (top - bottom) * 3);
}

std::array<double, 3> Picture::Mean(const std::array<double, 4>& area) const {
    const auto [left, right, bottom, top] = SpanOf(area);
    std::array<std::int64_t, 3> sums{};
    for (int y = bottom; y < top; ++y) {
        const std::uint8_t* pixel = &rgb_[(static_cast<std::size_t>(y) * width_ + left) * 3];
        for (int x = left; x < right; ++x, pixel += 3) {
            for (int channel = 0; channel < 3; ++channel) sums[channel] += pixel[channel];
        }
    }
    const double count = static_cast<double>(right - left) * (top - bottom);
    return {sums[0] / count, sums[1] / count, sums[2] / count};
}

void Picture::Save(const std::filesystem::path& file) const {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(width_),
                    .height = static_cast<png_uint_32>(height_),
                    .format = PNG_FORMAT_RGB,
                    .flags = PNG_IMAGE_FLAG_FAST};
    // A negative stride tells libpng that the buffer starts with the bottom row; the pointer
    // passed is still the buffer's start.
    const int bottomUpStride = -3 * width_;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb_.data(), bottomUpStride, nullptr)) {
        throw std::runtime_error(file.string() + ": " + image.message);
    }
}

}  // namespace host
