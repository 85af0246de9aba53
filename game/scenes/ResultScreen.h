#pragma once
// Builds the mission's result screen from its layout (content/ui/result.xml) into the HUD's
// end panel: the result screen with its coin flight and rate-us pop-up bound to the layout's
// elements by name, the rifle pictures of the weapon progression, and the species viewer
// that draws the hunted animal into the screen's animal window.

#include <string>

namespace qm {

class GameplayUI;
class MissionEnd;
class Scene;

/// Builds the result screen into the HUD's end panel. nullptr, with the reason added to error
/// (or logged when error is null), when the layout cannot be used or lacks an element.
MissionEnd* BuildResultScreen(Scene& scene, GameplayUI& hud, std::string* error = nullptr);

} // namespace qm
