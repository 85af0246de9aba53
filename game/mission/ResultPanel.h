#pragma once
// The plain result panel on the HUD's end panel: the result, the kills and the level's
// rewards, and one button that starts the next level after a win or the same level again
// after a loss. The key "Next" starts the next level at any time of the mission.

#include <functional>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Button;
class GameplayUI;
class Text;

class ResultPanel : public Component {
public:
    Ref<GameObject> panel;   ///< the end panel; filled the first frame it shows
    Ref<Text> kills;         ///< "KILLS  n/m"
    Ref<Text> rewards;       ///< "+XP  +CASH" of a win, the hint of a loss
    Ref<Text> buttonLabel;   ///< "NEXT" or "RETRY"
    Ref<Button> button;      ///< the panel's button
    /// Starts a mission (mode, level; wrapped by the loader); set by the scene builder.
    /// Returns false when it could not start.
    std::function<bool(int, int)> loader;

    /// Builds the panel's texts and button into the HUD's end panel and returns it (nullptr
    /// when the HUD has no end panel).
    static ResultPanel* AddTo(GameplayUI& hud);

    /// Writes the texts from the mission's result.
    void Fill();
    /// The button: the next level after a win, the same one after a loss.
    void OnNextButton();
    /// Starts the level after the selected one (advance) or the selected one again.
    bool LoadMission(bool advance);

    /// Fills the panel once it shows; the key "Next" starts the next level.
    void Update() override;

private:
    bool filled_ = false;
    bool leaving_ = false;
};

} // namespace qm
