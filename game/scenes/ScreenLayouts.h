#pragma once
// The game's screens as layout files: content/ui/<screen>.xml, read with the game's theme
// (content/ui/theme.xml: the palette, the shared styles and templates, so every screen keeps
// one look). Layouts may name the icon library's pictures as sprites ("CardIcons/Deer",
// "Weapons/2") and the menu's pictograms ("MenuArt/Bolt").

#include <optional>
#include <string>
#include <string_view>

#include <engine/ui/UILayout.h>

namespace qm {

class ScreenLayouts {
public:
    /// The resource name of a screen's layout ("ui/hud" for "hud").
    static std::string ResourceOf(std::string_view screen);
    /// Reads a screen with the theme. Nothing, with error "ui/hud.xml:12: unknown sprite
    /// 'Rng'" (or the file that could not be read), when either cannot be used.
    static std::optional<UILayout> Load(std::string_view screen, std::string& error);
    /// Lets layouts name the icon library's pictures and the menu's pictograms; done by Load, once.
    static void RegisterSprites();
    /// Hands a screen's fault to a builder's caller: appended to error (one a line), or
    /// logged when error is null.
    static void Report(std::string* error, const std::string& message);
};

} // namespace qm
