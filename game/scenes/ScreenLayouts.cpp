#include "ScreenLayouts.h"

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/UISprites.h>
#include <game/data/Resources.h>
#include <game/models/IconLibrary.h>

namespace qm {
namespace {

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
    if (!theme) return std::nullopt;
    return Read(ResourceOf(screen), &*theme, error);
}

void ScreenLayouts::Report(std::string* error, const std::string& message) {
    if (error) *error += (error->empty() ? "" : "\n") + message;
    else Log::Error(message);
}

void ScreenLayouts::RegisterSprites() {
    for (const char* prefix : {"CardIcons/", "Weapons/"}) {
        if (UISprites::HasProvider(prefix)) continue;
        UISprites::RegisterProvider(
            prefix,
            [](std::string_view name) {
                const auto& names = IconLibrary::Names();
                return std::find(names.begin(), names.end(), name) != names.end();
            },
            [](std::string_view name) -> std::shared_ptr<Sprite> {
                auto texture = IconLibrary::Get(std::string(name));
                return texture ? Sprite::Create(std::move(texture)) : nullptr;
            });
    }
}

} // namespace qm
