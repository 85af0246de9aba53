#pragma once
// Puts the lesson of the first missions on the HUD: the mission about to be played (the
// player's selected mode and level) gets TutorialPart1 or TutorialPart2 when the tutorial data
// (content/tutorials.xml) gives it one, with its controls, glows, notes and banner found in
// the HUD's layout by the data's element names.

#include <string>

namespace qm {

class GameplayUI;
class GameplayTutorial;

/// Adds the selected mission's lesson to the HUD's canvas. Returns the lesson, or nullptr when
/// the mission has none; nullptr with the reason added to error (or logged) when the data
/// cannot be read or names an element the HUD lacks.
GameplayTutorial* AddGamePlayTutorial(GameplayUI& hud, std::string* error = nullptr);

} // namespace qm
