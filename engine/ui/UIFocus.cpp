/*
 * Lets buttons be operated without a pointer by keeping one focused button and a frame around it.
 * Update turns input into Move, Submit and Cancel, and LateUpdate then fits the frame to the
 * focused button. Both share shown_, which a pointer on the screen clears and a direction or
 * submit press can set. Candidates are gathered afresh for each request, so focus moves only to
 * buttons that a tap could reach at that moment.
 */
#include "UIFocus.h"

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/render/Screen.h>

#include "Button.h"
#include "Canvas.h"
#include "Image.h"
#include "RectTransform.h"
#include "UISystem.h"

namespace qm {
namespace {

// Set by Create and cleared by OnDestroy, which keeps a single focus object in use.
UIFocus* g_focus = nullptr;

glm::vec2 Centre(const Button& b) {
    const auto* r = b.GetComponent<RectTransform>();
    // A button without a rectangle lands far off screen, so Tappable rejects it.
    if (!r) return glm::vec2(-1e9f);
    const Rect s = r->screenRect();
    return {s.x + s.width * 0.5f, s.y + s.height * 0.5f};
}

// A finger at the button's middle would reach it: on screen and nothing else on top.
bool Tappable(Button& b) {
    if (!b.navigable || !b.isActiveAndEnabled() || !b.IsInteractable()) return false;
    const glm::vec2 c = Centre(b);
    if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width()) || c.y > static_cast<float>(Screen::height())) return false;
    UISystem* ui = UISystem::Current();
    if (!ui) return false;
    // Climbing from the hit object through its parents lets a label or image inside the button
    // count as the button itself.
    for (GameObject* hit = ui->Raycast(c); hit; hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr) {
        if (hit == &b.gameObject()) return true;
    }
    return false;
}

} // namespace

UIFocus* UIFocus::Create(std::shared_ptr<Sprite> frameSprite, const Color& frameColor) {
    // A later call returns the existing object and ignores its arguments.
    if (g_focus) return g_focus;
    GameObject* root = GameObject::Create("UIFocus");
    GameObject::DontDestroyOnLoad(root);
    Canvas* canvas = Canvas::AddTo(*root);
    canvas->sortingOrder = 10000; // over every screen, pop-up and advert
    GameObject* frame = GameObject::Create("FocusFrame", &root->transform());
    auto* rect = frame->AddComponent<RectTransform>();
    if (frameSprite) {
        auto* image = frame->AddComponent<Image>();
        image->SetSprite(std::move(frameSprite));
        image->type = ImageType::Sliced;
        image->SetColor(frameColor);
        image->raycastTarget = false; // the frame never takes a tap from the button under it
    }
    frame->SetActive(false);
    auto* focus = root->AddComponent<UIFocus>();
    focus->frame_ = Ref<RectTransform>(rect);
    g_focus = focus;
    return focus;
}

UIFocus* UIFocus::Instance() { return g_focus; }

void UIFocus::OnDestroy() {
    if (g_focus == this) g_focus = nullptr;
}

Button* UIFocus::focused() const { return focused_.get(); }

RectTransform* UIFocus::frame() const { return frame_.get(); }

// The result keeps the order of the object search, and Cancel clicks the first back button in it.
std::vector<Button*> UIFocus::Reachable() {
    std::vector<Button*> out;
    for (Button* b : GameObject::FindObjectsOfType<Button>()) {
        if (Tappable(*b)) out.push_back(b);
    }
    return out;
}

bool UIFocus::Valid() const {
    Button* b = focused_.get();
    return b && Tappable(*b);
}

// Returns null when no button is reachable; on a tie the earlier one stays.
Button* UIFocus::Nearest(glm::vec2 point) const {
    Button* best = nullptr;
    float bestDistance = 0.f;
    for (Button* b : Reachable()) {
        const float d = glm::length(Centre(*b) - point);
        if (!best || d < bestDistance) best = b, bestDistance = d;
    }
    return best;
}

// A zero dir is allowed only while the focus is hidden or not valid, since normalising it further
// down has no defined result.
bool UIFocus::Move(glm::vec2 dir) {
    const glm::vec2 middle(Screen::width() * 0.5f, Screen::height() * 0.5f);
    if (!shown_ || !Valid()) {
        // The first press only shows where the focus is.
        shown_ = true;
        // Starts from the old focus if there is one, otherwise from the middle of the screen.
        focused_ = Ref<Button>(Nearest(focused_ ? Centre(*focused_) : middle));
        return focused_.get() != nullptr;
    }
    const glm::vec2 from = Centre(*focused_);
    const glm::vec2 d = glm::normalize(dir);
    Button* best = nullptr;
    float bestScore = 0.f;
    for (Button* b : Reachable()) {
        if (b == focused_.get()) continue;
        const glm::vec2 v = Centre(*b) - from;
        // along is the distance ahead in the pressed direction; buttons behind, level or within
        // one pixel are skipped.
        const float along = glm::dot(v, d);
        if (along <= 1.f) continue;
        // Straight ahead counts more than nearer but off to the side.
        const float score = along + 2.f * std::fabs(v.x * d.y - v.y * d.x);
        // The lowest score wins. Pressing right, a button at offset (100, 0) scores 100 and one at
        // (60, 40) scores 60 + 80 = 140, so the straight one is chosen though it is farther away.
        if (!best || score < bestScore) best = b, bestScore = score;
    }
    if (!best) return false;
    focused_ = Ref<Button>(best);
    // Restarts the breathing at normal size on the new button.
    pulse_ = 0.f;
    return true;
}

void UIFocus::Submit() {
    if (shown_ && Valid()) {
        focused_->Click();
        return;
    }
    // With a single candidate there is nothing to choose, so the first press clicks it at once.
    const std::vector<Button*> all = Reachable();
    if (all.size() == 1) {
        focused_ = Ref<Button>(all.front());
        shown_ = true;
        all.front()->Click();
        return;
    }
    // Reached only with the focus hidden or not valid, so this just shows it and the zero
    // direction is never normalised.
    Move({0.f, 0.f});
}

void UIFocus::Cancel() {
    for (Button* b : Reachable()) {
        if (b->backButton) {
            b->Click();
            return;
        }
    }
}

void UIFocus::Update() {
    // Checked before the keys, so a direction pressed in the same frame can show the focus again.
    if (const UISystem* ui = UISystem::Current(); ui && ui->pointersDown() > 0) shown_ = false; // a finger took over
    if (!Input::Exists()) return;
    // Opposite keys cancel out, and two neighbouring ones give a diagonal.
    const glm::vec2 dir((Input::GetButtonDown(controls.right) ? 1.f : 0.f) - (Input::GetButtonDown(controls.left) ? 1.f : 0.f),
                        (Input::GetButtonDown(controls.up) ? 1.f : 0.f) - (Input::GetButtonDown(controls.down) ? 1.f : 0.f));
    if (dir.x != 0.f || dir.y != 0.f) Move(dir);
    if (Input::GetButtonDown(controls.submit)) Submit();
    if (Input::GetButtonDown(controls.cancel)) Cancel();
    // A screen that changed under the focus hands it to the button nearest where it was.
    if (shown_ && focused_ && !Valid()) focused_ = Ref<Button>(Nearest(Centre(*focused_)));
}

void UIFocus::LateUpdate() {
    RectTransform* frame = frame_.get();
    if (!frame) return;
    Button* b = shown_ && Valid() ? focused_.get() : nullptr;
    if (frame->gameObject().activeSelf() != (b != nullptr)) frame->gameObject().SetActive(b != nullptr);
    if (!b) return;
    const auto* target = b->GetComponent<RectTransform>();
    auto* root = GetComponent<RectTransform>();
    if (!target || !root) return;
    const Rect s = target->screenRect();
    glm::vec2 lo, hi;
    // Both corners go from screen to canvas units, so the frame fits at any canvas scale; margin
    // is in screen pixels.
    if (!root->ScreenPointToLocal({s.x - margin, s.y - margin}, lo) ||
        !root->ScreenPointToLocal({s.x + s.width + margin, s.y + s.height + margin}, hi)) return;
    // Anchored at the canvas's lower left corner, which sits at the rect's min in local units.
    const Rect area = root->rect();
    // Subtracting the rect's minimum changes the origin: with a minimum of (-400, -300), a centre
    // at local (0, 0) becomes (400, 300).
    frame->Place({0.f, 0.f}, hi - lo, (lo + hi) * 0.5f - glm::vec2(area.x, area.y));
    // A slow breath, so the eye finds the frame on a busy screen.
    pulse_ += Time::unscaledDeltaTime();
    // The scale swings between 0.96 and 1.04 about every 1.26 seconds, on unscaled time so that a
    // changed time scale does not affect it.
    const float breath = 1.f + 0.04f * std::sin(pulse_ * 5.f);
    frame->transform().SetLocalScale({breath, breath, 1.f});
}

} // namespace qm
