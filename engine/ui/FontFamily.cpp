#include "FontFamily.h"

#include <map>

namespace qm {

// The families of the whole program, by name, starting with the built-in ones. The interface
// font's family hands out the faces Font::Get shares, so a text that names "Sans" draws
// exactly as one that names none.
struct FontFamilies {
    std::map<std::string, std::shared_ptr<const FontFamily>, std::less<>> byName;

    FontFamilies() {
        const std::string dir = "/usr/share/fonts/truetype/dejavu/";
        Add(FontFamily::Make("Sans", "", ""));
        Add(FontFamily::Make("Serif", dir + "DejaVuSerif.ttf", dir + "DejaVuSerif-Bold.ttf"));
        Add(FontFamily::Make("Mono", dir + "DejaVuSansMono.ttf", dir + "DejaVuSansMono-Bold.ttf"));
    }
    void Add(std::shared_ptr<const FontFamily> f) { byName[f->name()] = std::move(f); }

    static FontFamilies& Get() {
        static FontFamilies families;
        return families;
    }
};

std::shared_ptr<FontFamily> FontFamily::Make(std::string name, std::string regularPath, std::string boldPath) {
    auto f = std::make_shared<FontFamily>();
    f->name_ = std::move(name);
    f->regularPath_ = std::move(regularPath);
    f->boldPath_ = std::move(boldPath);
    return f;
}

std::shared_ptr<const FontFamily> FontFamily::Find(std::string_view name) {
    auto& all = FontFamilies::Get().byName;
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second;
}

void FontFamily::Register(std::string name, std::string regularPath, std::string boldPath) {
    FontFamilies::Get().Add(Make(std::move(name), std::move(regularPath), std::move(boldPath)));
}

Font* FontFamily::Face(FontStyle style) const {
    // No paths: the interface font itself.
    if (regularPath_.empty()) return Font::Get(style).get();
    if (!regularRead_) {
        regular_ = Font::Load(regularPath_);
        regularRead_ = true;
    }
    if (style == FontStyle::Bold && !boldPath_.empty()) {
        if (!boldRead_) {
            bold_ = Font::Load(boldPath_);
            boldRead_ = true;
        }
        if (bold_) return bold_.get();
    }
    return regular_.get();
}

} // namespace qm
