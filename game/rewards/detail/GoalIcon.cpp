/*
 * Parses the name into a sprite spec and builds the sprite from it; a name that does not parse
 * gives null.
 */
#include "GoalIcon.h"

#include <set>

#include <engine/core/Log.h>
#include <engine/render/Color.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/UISprites.h>

namespace qm::detail {

std::shared_ptr<Sprite> GoalIcon(const std::string& name) {
    UISprites::Spec spec;
    std::string error;
    if (UISprites::Parse(name, [](std::string_view) -> std::optional<Color> { return std::nullopt; }, spec, error)) return UISprites::Make(spec);
    static std::set<std::string> told;
    // insert is true only for a name not yet in the set.
    if (told.insert(name).second) Log::Warning("goal picture '" + name + "': " + error);
    return nullptr;
}

} // namespace qm::detail
