#include "MenuIcons.h"

#include <map>

#include <engine/render/Texture.h>
#include <engine/ui/Sprite.h>
#include <game/models/IconLibrary.h>

namespace qm {

std::shared_ptr<Sprite> MenuIcons::Named(const std::string& name) {
    // Keyed by the texture too, so icons drawn afresh (the library was cleared) are picked up.
    static std::map<std::string, std::pair<std::weak_ptr<Texture>, std::shared_ptr<Sprite>>> sprites;
    std::shared_ptr<Texture> texture = IconLibrary::Get(name);
    if (!texture) return nullptr;
    auto& slot = sprites[name];
    if (!slot.second || slot.first.lock() != texture) {
        slot.second = Sprite::Create(texture);
        slot.second->name = name;
        slot.first = texture;
    }
    return slot.second;
}

std::shared_ptr<Sprite> MenuIcons::Species(const std::string& name) { return Named("CardIcons/" + name); }

std::shared_ptr<Sprite> MenuIcons::Weapon(int id) { return Named("Weapons/" + std::to_string(id)); }

} // namespace qm
