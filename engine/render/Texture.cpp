/*
 * Holds an image as packed 32-bit pixels, reads and writes it as PNG through libpng's simplified
 * API, and counts changes so that a GPU copy can follow. Replacing all pixels raises the version
 * at once, while single-pixel edits leave it alone until Apply, so many edits can cost one upload.
 */
#include "Texture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <png.h>

#include <engine/core/Log.h>

namespace qm {

// The pixel buffer is sized from the clamped members, which works because width_ and height_ are
// declared before pixels_. A width of 0 becomes 1 and 10000 becomes 8192.
Texture::Texture(int width, int height)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0u) {}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Create(int width, int height) { return std::make_shared<Texture>(width, height); }

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& c) {
    auto t = Create(width, height);
    std::fill(t->pixels_.begin(), t->pixels_.end(), c.ToRGBA8());
    return t;
}

const std::shared_ptr<Texture>& Texture::White() {
    // Built once, on first use. Handing out the same pointer each time lets SpriteBatch merge
    // neighbouring untextured draws.
    static const std::shared_ptr<Texture> white = [] {
        auto t = Solid(1, 1, Color::white());
        t->SetName("White");
        return t;
    }();
    return white;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const std::uint32_t v = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // Red sits in the lowest byte and alpha in the highest: 0xFF0080FF unpacks to red 255, green
    // 128, blue 0, alpha 255.
    return Color::Bytes(v & 255, (v >> 8) & 255, (v >> 16) & 255, v >> 24);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c.ToRGBA8();
}

bool Texture::SetPixels32(const std::vector<std::uint32_t>& rgba) {
    // A mismatch leaves both pixels and version untouched; a 2x2 texture takes exactly 4 values.
    if (rgba.size() != pixels_.size()) {
        Log::Error("Texture::SetPixels32: " + std::to_string(rgba.size()) + " pixels for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return false;
    }
    pixels_ = rgba;
    ++version_;
    return true;
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Log::Error("Texture: cannot read '" + path + "': " + image.message);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto t = Create(static_cast<int>(image.width), static_cast<int>(image.height));
    // Create clamps silently, so a differing size reveals an oversized image: 10000 wide comes
    // back as 8192. This has to come before the decode, which writes the image's full size into
    // the buffer.
    if (t->width() != static_cast<int>(image.width) || t->height() != static_cast<int>(image.height)) {
        png_image_free(&image);
        Log::Error("Texture: '" + path + "' is too large");
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, t->pixels_.data(), 0, nullptr)) {
        Log::Error("Texture: cannot decode '" + path + "': " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    t->SetName(path);
    return t;
}

bool Texture::WritePNG(const std::string& path, int width, int height, const std::vector<std::uint32_t>& rgba,
                       std::string& error) {
    // libpng reads as many pixels as the dimensions claim, so the count is checked first.
    // Multiplying as size_t keeps large sizes from overflowing int.
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        error = "the pixels do not fill a " + std::to_string(width) + "x" + std::to_string(height) + " image";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

bool Texture::SavePNG(const std::string& path) const {
    std::string error;
    if (!WritePNG(path, width_, height_, pixels_, error)) {
        Log::Error("Texture: cannot write '" + path + "': " + error);
        return false;
    }
    return true;
}

} // namespace qm
