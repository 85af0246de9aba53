#include "ResultPanel.h"

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/input/Input.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/SpriteFactory.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>

#include "GameController.h"
#include "GameplayUI.h"

namespace qm {

namespace {

Text* Line(RectTransform* parent, const char* name, glm::vec2 size, glm::vec2 pos, int fontSize, Color c) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Place({0.5f, 0.5f}, size, pos);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = FontStyle::Bold;
    t->SetColor(c);
    t->raycastTarget = false;
    return t;
}

// Two digits at least, as every count label of the game.
std::string Count(int n) { return n < 10 && n >= 0 ? "0" + std::to_string(n) : std::to_string(n); }

} // namespace

ResultPanel* ResultPanel::AddTo(GameplayUI& hud) {
    GameObject* end = nullptr;
    for (const GameplayUI::Screen& s : hud.Screens) {
        if (s.Name == ScreenName::End) end = s.Object.get();
    }
    auto* root = end ? end->GetComponent<RectTransform>() : nullptr;
    if (!root) return nullptr;
    const Color ink = Color::Hex(0xF4F1E8);
    auto* panel = hud.gameObject().AddComponent<ResultPanel>();
    panel->panel = Ref<GameObject>(end);
    panel->kills = Ref<Text>(Line(root, "Kills", {1200, 90}, {0, 90}, 56, ink));
    panel->rewards = Ref<Text>(Line(root, "Rewards", {1400, 90}, {0, -10}, 48, Color::Hex(0xE8A33D)));

    RectTransform* b = RectTransform::Create("Next", root);
    b->Place({0.5f, 0.5f}, {520, 140}, {0, -190});
    auto* img = b->gameObject().AddComponent<Image>();
    img->SetSprite(SpriteFactory::RoundedRect(28));
    img->type = ImageType::Sliced;
    img->SetColor(Color::Hex(0x3E8E41));
    panel->button = Ref<Button>(b->gameObject().AddComponent<Button>());
    RectTransform* label = RectTransform::Create("Label", b);
    label->Stretch();
    auto* t = label->gameObject().AddComponent<Text>();
    t->fontSize = 52;
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = FontStyle::Bold;
    t->SetColor(ink);
    t->raycastTarget = false;
    panel->buttonLabel = Ref<Text>(t);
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
    const int total = gc->enemies + gc->extraEnemies;
    if (Text* t = kills.get()) t->SetText("KILLS  " + Count(gc->enemiesKilled) + "/" + Count(total));
    if (Text* t = rewards.get()) {
        const LevelManager* level = gc->currentLevel.get();
        if (win && level) t->SetText("+" + Count(level->LevelXp) + " XP     +" + Count(level->CashReward) + " CASH");
        else t->SetText("NO REWARD");
    }
    if (Text* t = buttonLabel.get()) t->SetText(win ? "NEXT" : "RETRY");
    filled_ = true;
}

void ResultPanel::OnNextButton() {
    if (leaving_) return;
    const GameController* gc = GameController::Instance();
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
