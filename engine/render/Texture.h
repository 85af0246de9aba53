#pragma once
// A 2D RGBA8 image kept on the CPU and uploaded to the GPU when drawn. Edits go through
// SetPixel/SetPixels and take effect on the GPU after Apply().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"

namespace qm {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    /// An image of width x height pixels, all transparent black. Sizes are clamped to 1..8192.
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A shared texture of width x height.
    static std::shared_ptr<Texture> Create(int width, int height);
    /// A shared texture filled with one colour.
    static std::shared_ptr<Texture> Solid(int width, int height, const Color& c);
    /// Loads a PNG file; empty with a logged error when it cannot be read.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path);
    /// A 1x1 white texture shared by untextured draws.
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    /// Name for logs and debugging.
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    /// One pixel; x, y outside the image read as clear. y = 0 is the top row.
    Color GetPixel(int x, int y) const;
    /// Sets one pixel (ignored outside the image).
    void SetPixel(int x, int y, const Color& c);
    /// Replaces all pixels, row by row from the top, packed as Color::ToRGBA8; the size must match.
    bool SetPixels32(const std::vector<std::uint32_t>& rgba);
    /// The packed pixels, row by row from the top.
    const std::vector<std::uint32_t>& pixels32() const { return pixels_; }
    /// Edits the packed pixels in place: edit(pixels, width) writes rows of `width` pixels from
    /// the top; the GPU copy follows (as Apply).
    template <typename F> void EditPixels32(F&& edit) {
        edit(pixels_.data(), width_);
        ++version_;
    }
    /// Marks the pixels changed; the GPU copy is refreshed before the next draw.
    void Apply() { ++version_; }
    /// Writes the image as a PNG; false with a logged error on failure.
    bool SavePNG(const std::string& path) const;
    /// Writes packed pixels (rows from the top) as a PNG, logging nothing, so any thread may
    /// call it; false with the reason in `error`.
    static bool WritePNG(const std::string& path, int width, int height, const std::vector<std::uint32_t>& rgba,
                         std::string& error);

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode f) { filter_ = f; ++version_; }
    WrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode w) { wrap_ = w; ++version_; }

    /// Grows with every change the GPU copy must follow.
    std::uint64_t version() const { return version_; }
    /// Expires when the texture is deleted; the GPU backend frees its copy then.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    int width_, height_;
    std::string name_;
    std::vector<std::uint32_t> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    std::uint64_t version_ = 1;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

} // namespace qm
