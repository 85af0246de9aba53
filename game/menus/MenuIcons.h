#pragma once
// The pictures of species and weapons as interface sprites, drawn once by the icon library
// and shared by every card and list entry that shows them.

#include <memory>
#include <string>

namespace qm {

class Sprite;

class MenuIcons {
public:
    /// The picture "CardIcons/<name>" of a species; nullptr when the library has none.
    static std::shared_ptr<Sprite> Species(const std::string& name);
    /// The picture "Weapons/<id>" of a weapon; nullptr when the library has none.
    static std::shared_ptr<Sprite> Weapon(int id);
    /// Any icon of the library by its full name.
    static std::shared_ptr<Sprite> Named(const std::string& name);
};

} // namespace qm
