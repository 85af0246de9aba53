/*
 * Shows a finished mission's outcome and starts the mission that follows. AddTo builds the texts
 * and the button, Update waits for the end panel to become visible and has Fill write it once, and
 * both the button and the "Next" key go through LoadMission to the loader. The loader's answer is
 * kept in leaving_, so presses after a successful start are ignored while a failed start can be
 * tried again.
 */
#include "ResultPanel.h"

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/input/Input.h>
#include <engine/ui/Button.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/SpriteFactory.h>
#include <engine/ui/UIKit.h>
#include <game/data/Controller.h>

#include "GameController.h"
#include "GameplayUI.h"

namespace qm {

namespace {

// Two digits at least, as every count label of the game.
std::string Count(int n) { return n < 10 && n >= 0 ? "0" + std::to_string(n) : std::to_string(n); }

} // namespace

// Gives up before creating anything when the HUD has no end panel. The loader is not set here;
// until the caller sets it, LoadMission only logs and returns false.
ResultPanel* ResultPanel::AddTo(GameplayUI& hud) {
    GameObject* end = nullptr;
    for (const GameplayUI::Screen& s : hud.Screens) {
        if (s.Name == ScreenName::End) end = s.Object.get();
    }
    auto* root = end ? end->GetComponent<RectTransform>() : nullptr;
    if (!root) return nullptr;
    // The mission scene builds this panel from its layout file; this is the same panel for
    // code that has none.
    UIKit::TextLook line;
    line.align = TextAnchor::MiddleCenter;
    line.style = FontStyle::Bold;
    line.color = Color::Hex(0xF4F1E8);
    // The component sits on the HUD's object, not on the end panel, because Update has to notice
    // the hidden panel becoming active.
    auto* panel = hud.gameObject().AddComponent<ResultPanel>();
    panel->panel = Ref<GameObject>(end);
    line.size = 56;
    panel->kills = Ref<Text>(UIKit::AddText(*UIKit::Rect("Kills", *root, UIKit::Place::At({0.5f, 0.5f}, {1200, 90}, {0, 90})), "", line));
    line.size = 48;
    line.color = Color::Hex(0xE8A33D);
    panel->rewards =
        Ref<Text>(UIKit::AddText(*UIKit::Rect("Rewards", *root, UIKit::Place::At({0.5f, 0.5f}, {1400, 90}, {0, -10})), "", line));

    RectTransform* b = UIKit::Rect("Next", *root, UIKit::Place::At({0.5f, 0.5f}, {520, 140}, {0, -190}));
    UIKit::ImageLook look;
    look.sprite = SpriteFactory::RoundedRect(28);
    look.type = ImageType::Sliced;
    look.color = Color::Hex(0x3E8E41);
    look.raycast = true;
    panel->button = Ref<Button>(UIKit::AddButton(*b, look));
    line.size = 52;
    line.color = Color::Hex(0xF4F1E8);
    panel->buttonLabel = Ref<Text>(UIKit::AddText(*UIKit::Rect("Label", *b, UIKit::Place::Fill()), "", line));
    // The listener holds a checked Ref instead of the raw pointer, so a click after the component
    // is gone does nothing.
    Ref<ResultPanel> self(panel);
    panel->button->onClick.AddListener([self] {
        if (ResultPanel* p = self.get()) p->OnNextButton();
    });
    return panel;
}

void ResultPanel::Fill() {
    const GameController* gc = GameController::Instance();
    if (!gc) return;
    const bool win = gc->IsGameWin;
    // With 5 enemies, 2 extra ones and 3 kills the text reads "KILLS  03/07".
    const int total = gc->enemies + gc->extraEnemies;
    if (Text* t = kills.get()) t->SetText("KILLS  " + Count(gc->enemiesKilled) + "/" + Count(total));
    if (Text* t = rewards.get()) {
        const LevelManager* level = gc->currentLevel.get();
        // A win without a current level also falls through to "NO REWARD".
        if (win && level) t->SetText("+" + Count(level->LevelXp) + " XP     +" + Count(level->CashReward) + " CASH");
        else t->SetText("NO REWARD");
    }
    if (Text* t = buttonLabel.get()) t->SetText(win ? "NEXT" : "RETRY");
    // Set only past the controller check, so without a GameController Update tries again on the
    // next frame.
    filled_ = true;
}

void ResultPanel::OnNextButton() {
    if (leaving_) return;
    const GameController* gc = GameController::Instance();
    // A missing controller or a mission that has not ended counts as no win: with level 4
    // selected, a win asks for 5 and anything else for 4 again.
    leaving_ = LoadMission(gc && gc->IsGameEnd() && gc->IsGameWin);
}

bool ResultPanel::LoadMission(bool advance) {
    Controller* c = Controller::Instance();
    if (!c || !loader) {
        Log::Warning("ResultPanel: no mission loader");
        return false;
    }
    return loader(c->SelectedMode, c->SelectedLevel() + (advance ? 1 : 0));
}

void ResultPanel::Update() {
    const GameObject* p = panel.get();
    if (!filled_ && p && p->activeInHierarchy()) Fill();
    if (!leaving_ && Input::Exists() && Input::GetButtonDown("Next")) leaving_ = LoadMission(true);
}

} // namespace qm
