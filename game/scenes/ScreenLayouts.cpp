/*
 * Loads a screen's XML by parsing the theme first and then the screen against it, and passes on
 * the faults found on the way. The sprite providers it registers are shared by the whole program,
 * and they must be in place before parsing, which rejects sprite names it does not know.
 */
#include "ScreenLayouts.h"

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/UISprites.h>
#include <game/data/Resources.h>
#include <game/models/IconLibrary.h>
#include <game/models/MenuArt.h>

namespace qm {
namespace {

// The theme itself is read with a null theme. On failure the result is empty and error names the
// file.
std::optional<UILayout> Read(const std::string& resource, const UILayout* theme, std::string& error) {
    const std::string file = resource + ".xml";
    auto text = Resources::LoadText(resource);
    if (!text) {
        error = file + ": cannot be read (" + Resources::PathOf(resource) + ")";
        return std::nullopt;
    }
    return UILayout::Parse(*text, file, theme, error);
}

} // namespace

std::string ScreenLayouts::ResourceOf(std::string_view screen) { return "ui/" + std::string(screen); }

std::optional<UILayout> ScreenLayouts::Load(std::string_view screen, std::string& error) {
    RegisterSprites();
    auto theme = Read(ResourceOf("theme"), nullptr, error);
    // A theme that fails ends the load here, so error tells of the theme and the screen's file is
    // not opened.
    if (!theme) return std::nullopt;
    return Read(ResourceOf(screen), &*theme, error);
}

void ScreenLayouts::Report(std::string* error, const std::string& message) {
    // The line break goes in only between messages: "a" and then "b" gives "a", a break, "b", with
    // none at either end.
    if (error) *error += (error->empty() ? "" : "\n") + message;
    else Log::Error(message);
}

void ScreenLayouts::RegisterSprites() {
    // The icon library's pictures and the menu's pictograms.
    struct Library {
        const char* prefix;
        const std::vector<std::string>& (*names)();
        std::shared_ptr<Texture> (*get)(const std::string&);
    };
    // Two prefixes lead to the same icon library, but each needs its own provider.
    const Library libraries[] = {{"CardIcons/", &IconLibrary::Names, &IconLibrary::Get},
                                 {"Weapons/", &IconLibrary::Names, &IconLibrary::Get},
                                 {"MenuArt/", &MenuArt::Names, &MenuArt::Get}};
    for (const Library& lib : libraries) {
        // Load calls this for every screen, and the test keeps a prefix from being registered
        // twice.
        if (UISprites::HasProvider(lib.prefix)) continue;
        UISprites::RegisterProvider(
            lib.prefix,
            [names = lib.names](std::string_view name) {
                const auto& all = names();
                return std::find(all.begin(), all.end(), name) != all.end();
            },
            [get = lib.get](std::string_view name) -> std::shared_ptr<Sprite> {
                auto texture = get(std::string(name));
                // A picture that cannot be had gives a null sprite; otherwise each request wraps
                // the texture in a new one.
                return texture ? Sprite::Create(std::move(texture)) : nullptr;
            });
    }
}

} // namespace qm
