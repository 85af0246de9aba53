// pngdiff A.png B.png [DIFF.png] [--tolerance N]: compares two pictures of the same size
// pixel by pixel. Prints how many pixels differ by more than the tolerance (0..255 on any
// channel), the largest difference and the box around the differing pixels; writes, when
// asked, a picture of A dimmed with the differing pixels in red. Exit status: 0 the same,
// 1 different, 2 unreadable or of different sizes.

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Pixels are packed row by row from the top, four bytes each, so rgba holds width * height * 4
// bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

bool Read(const std::string& path, Picture& out) {
    // libpng's simplified interface needs a zeroed structure with its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        std::fprintf(stderr, "pngdiff: cannot read %s: %s\n", path.c_str(), image.message);
        return false;
    }
    // Must be set between the two read calls: PNG_IMAGE_SIZE depends on it, and the finishing call
    // converts whatever the file holds to this layout.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "pngdiff: cannot decode %s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

bool Write(const std::string& path, const Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, p.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "pngdiff: cannot write %s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    int tolerance = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The value is clamped, so 300 becomes 255, and text that is not a number counts as 0.
        if (a == "--tolerance" && i + 1 < argc) tolerance = std::clamp(std::atoi(argv[++i]), 0, 255);
        else files.push_back(a);
    }
    if (files.size() < 2 || files.size() > 3) {
        std::fputs("usage: pngdiff A.png B.png [DIFF.png] [--tolerance N]\n", stderr);
        return 2;
    }
    Picture a, b;
    if (!Read(files[0], a) || !Read(files[1], b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "pngdiff: %dx%d against %dx%d\n", a.width, a.height, b.width, b.height);
        return 2;
    }
    // Starts as a copy of A, so the loop can dim or recolour each pixel in place.
    Picture diff = a;
    long count = 0;
    // The box starts inside out, so the first differing pixel sets all four edges. If none differs
    // it stays that way and is not printed.
    int largest = 0, x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The casts
            // keep the product from overflowing int.
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 4;
            int d = 0;
            // Takes the worst channel, alpha included: differences of 2, 0, 5 and 0 give 5, which
            // passes a tolerance of 5 but not 4.
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            // Updated before the tolerance test, so pictures reported as the same can still show a
            // largest difference above zero.
            largest = std::max(largest, d);
            unsigned char* px = &diff.rgba[i];
            if (d > tolerance) {
                ++count;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                px[0] = 255, px[1] = 0, px[2] = 0, px[3] = 255;
            } else {
                // A quarter of the brightness (200 becomes 50) lets the red stand out; full alpha
                // keeps transparent areas visible.
                for (int c = 0; c < 3; ++c) px[c] = static_cast<unsigned char>(px[c] / 4);
                px[3] = 255;
            }
        }
    }
    if (count == 0) std::printf("same (largest difference %d)\n", largest);
    else
        std::printf("%ld pixels differ (largest difference %d), in x %d..%d, y %d..%d from the top\n", count, largest, x0,
                    x1, y0, y1);
    // The picture is written even when nothing differs, and a failed write turns the exit status
    // into 2 whatever the comparison found.
    if (files.size() == 3 && !Write(files[2], diff)) return 2;
    return count == 0 ? 0 : 1;
}
