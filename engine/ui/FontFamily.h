#pragma once
// Typefaces by name, so screens can say which one a text uses. A family is a regular and a
// bold face (bold text and <b> tags take the bold one). "Sans" (the interface font, DejaVu
// Sans), "Serif" and "Mono" are known from the start; a game registers its own. Faces are
// read from their files the first time a text draws with them.

#include <memory>
#include <string>
#include <string_view>

#include "Font.h"

namespace qm {

class FontFamily {
public:
    /// The family of that name, or nullptr when none is registered.
    static std::shared_ptr<const FontFamily> Find(std::string_view name);
    /// Registers a family from two TrueType files (replacing one of the same name); an empty
    /// bold path lets the regular face stand in for bold.
    static void Register(std::string name, std::string regularPath, std::string boldPath);

    /// The family's name.
    const std::string& name() const { return name_; }
    /// The face for a style, read on first use; nullptr (logged by Font) when its file
    /// cannot be read, so the text falls back to the interface font.
    Font* Face(FontStyle style) const;

private:
    static std::shared_ptr<FontFamily> Make(std::string name, std::string regularPath, std::string boldPath);
    friend struct FontFamilies;

    std::string name_, regularPath_, boldPath_;
    mutable std::shared_ptr<Font> regular_, bold_;
    mutable bool regularRead_ = false, boldRead_ = false;
};

} // namespace qm
