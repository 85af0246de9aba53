// The mission HUD on every screen shape a phone has, from 4:3 to 21:9, with and without a
// notch: the thumb controls and readouts never overlap, stay inside the safe area, keep their
// words inside their boxes, and leave the rifle in the hands uncovered.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/player/genericShooter.h>
#include <platform/device/SafeArea.h>

#include "HudFixture.h"

namespace qm::test {
namespace {

struct Shape {
    int width, height;
    SafeAreaSettings insets; // pixels
};

// Phones and tablets: 4:3, 16:9, 18:9, 19.5:9, 20:9 and 21:9, some with a notch on the left
// and rounded corners.
const Shape kShapes[] = {
    {960, 720, {}},
    {1440, 1080, {}},
    {1280, 720, {}},
    {1920, 1080, {}},
    {2160, 1080, {}},
    {1280, 576, {}},
    {2400, 1080, {}},
    {2520, 1080, {}},
    {2400, 1080, {110, 0, 0, 0, 1}},
    {3200, 1440, {130, 24, 24, 24, 1}},
    {2520, 1080, {96, 30, 30, 30, 1}},
};

std::string Name(const Shape& s) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%dx%d insets %g,%g,%g,%g", s.width, s.height, s.insets.left, s.insets.top, s.insets.right,
                  s.insets.bottom);
    return buf;
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = a.Intersect(b);
    return i.width > 0.5f && i.height > 0.5f;
}

bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e && inner.yMax() <= outer.yMax() + e;
}

std::string Text(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f..%.0f x %.0f..%.0f]", r.x, r.xMax(), r.y, r.yMax());
    return buf;
}

class HudLayout : public HudFixture {
protected:
    /// The HUD element named, searched under every panel.
    RectTransform* Find(const std::string& name) {
        for (auto* rt : ui->GetComponentsInChildren<RectTransform>(true)) {
            if (rt->gameObject().name() == name) return rt;
        }
        return nullptr;
    }
    /// The safe rect in screen pixels, origin bottom left.
    Rect Safe(const Shape& s) const {
        const SafeRect r = SafeArea(s.insets).Rect(float(s.width), float(s.height));
        return {r.x, float(s.height) - r.y - r.height, r.width, r.height};
    }
    void Apply(const Shape& s) {
        Screen::SetSize(s.width, s.height);
        platform->safeArea().Settings() = s.insets;
        engine.RunFrames(2); // the safe panels refit at the end of a frame
    }
    /// The box the text's glyphs cover, in screen pixels; empty for an empty text.
    static Rect Ink(const qm::Text& t) {
        RectTransform* rt = t.gameObject().GetComponent<RectTransform>();
        const Canvas* canvas = rt->canvas();
        t.Layout(rt->rect(), canvas ? canvas->scaleFactor() : 1.f);
        if (t.glyphs().empty()) return {};
        glm::vec2 lo(1e9f), hi(-1e9f);
        const glm::mat3 m = rt->localToScreen();
        for (const auto& g : t.glyphs()) {
            for (glm::vec2 c : {g.quad.min(), g.quad.max()}) {
                const glm::vec2 p = glm::vec2(m * glm::vec3(c, 1.f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        return Rect::MinMax(lo, hi);
    }
};

TEST_F(HudLayout, ControlsNeverOverlapAndStayInsideTheSafeArea) {
    MakePlatform();
    Load();
    // What the thumbs press and the eyes read at the edges; the timer as it sits beside the
    // pause button once it has slid in.
    const std::vector<std::string> hip = {"Fire", "Aim", "Reload", "Ammo", "Left", "Right", "Thermal", "Pause", "MissionCard", "Kills"};
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(Name(s));
        Apply(s);
        const Rect safe = Safe(s);
        for (bool scoped : {false, true}) {
            ui->SetScope(0, scoped);
            std::vector<std::pair<std::string, Rect>> boxes;
            for (const std::string& n : hip) {
                RectTransform* rt = Find(n);
                ASSERT_NE(rt, nullptr) << n;
                boxes.emplace_back(n, rt->screenRect());
            }
            RectTransform* place = Find("TimerPlace");
            RectTransform* timer = Find("Timer");
            ASSERT_TRUE(place && timer);
            const Rect t = timer->screenRect();
            const glm::vec2 at = place->screenRect().center();
            boxes.emplace_back("Timer", Rect{at.x - t.width / 2, at.y - t.height / 2, t.width, t.height});
            if (scoped) {
                boxes.emplace_back("ZoomSlider", Find("ZoomSlider")->screenRect());
                boxes.emplace_back("EnemyReadout", Find("EnemyReadout")->screenRect());
                EXPECT_TRUE(Find("ZoomSlider")->gameObject().activeInHierarchy());
            } else {
                EXPECT_FALSE(Find("ZoomSlider")->gameObject().activeInHierarchy()) << "zooming is for the scope";
            }
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_TRUE(Inside(boxes[i].second, safe)) << boxes[i].first << " " << Text(boxes[i].second) << " leaves the safe area "
                                                           << Text(safe) << (scoped ? " (scoped)" : "");
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(Overlap(boxes[i].second, boxes[j].second))
                        << boxes[i].first << " " << Text(boxes[i].second) << " meets " << boxes[j].first << " "
                        << Text(boxes[j].second) << (scoped ? " (scoped)" : "");
                }
            }
        }
        ui->SetScope(0, false);
    }
}

// The mission card: each word stays in its box, the longest mission text included, and the
// kill count never runs into its icon.
TEST_F(HudLayout, TheMissionCardKeepsItsWordsApart) {
    MakePlatform();
    LevelRecord level = HudLevel();
    level.Title = "Last Light on the Plain";
    level.Description = "Hunt 4 dinosaurs in the Prehistoric Valley, about 90\u00A0m away. One kill must be a head shot. "
                        "One kill must be a lung shot. You have 108\u00A0seconds.";
    Load(level);
    ui->ShowMission(level.Title, level.Description);
    ui->ShowKill(10, 12);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(Name(s));
        Apply(s);
        const Rect card = Find("MissionCard")->screenRect();
        const Rect kills = Find("Kills")->screenRect();
        const Rect icon = Find("Target")->screenRect();
        for (const char* n : {"Level", "Title", "Detail", "Count"}) {
            const qm::Text* t = Find(n)->gameObject().GetComponent<qm::Text>();
            ASSERT_NE(t, nullptr) << n;
            const Rect ink = Ink(*t);
            if (std::string(n) == "Count") {
                EXPECT_TRUE(Inside(ink, kills)) << "the count " << Text(ink) << " runs out of its pill " << Text(kills);
                EXPECT_FALSE(Overlap(ink, icon)) << "the count " << Text(ink) << " runs into its icon " << Text(icon);
            } else {
                EXPECT_TRUE(Inside(ink, card)) << n << " " << Text(ink) << " runs out of the card " << Text(card);
            }
        }
    }
}

// The rifle from the hip: none of it lies under a thumb control, on any screen shape.
TEST_F(HudLayout, TheRifleStaysClearOfTheControls) {
    MakePlatform();
    Load();
    auto* gun = GameObject::FindObjectOfType<genericShooter>();
    ASSERT_NE(gun, nullptr);
    Camera* weaponCamera = gun->weaponcamera.get();
    ASSERT_NE(weaponCamera, nullptr);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(Name(s));
        Apply(s);
        Run(1.f); // the rifle settles in its hip pose for this shape
        std::vector<std::pair<std::string, Rect>> controls;
        for (const char* n : {"Fire", "Aim", "Reload", "Ammo", "Left", "Right", "Thermal"}) controls.emplace_back(n, Find(n)->screenRect());
        int seen = 0;
        std::vector<std::string> covered;
        for (MeshRenderer* r : gun->GetComponentsInChildren<MeshRenderer>(false)) {
            const Mesh* mesh = r->mesh().get();
            if (!mesh || r->gameObject().name() == "MuzzleFlash") continue;
            const glm::mat4& toWorld = r->transform().localToWorldMatrix();
            for (const glm::vec3& v : mesh->vertices) {
                const glm::vec3 p = weaponCamera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(v, 1.f)));
                if (p.z <= weaponCamera->nearClipPlane || p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) continue;
                ++seen;
                for (const auto& [name, box] : controls) {
                    if (box.Contains({p.x, p.y}) && std::find(covered.begin(), covered.end(), name) == covered.end()) covered.push_back(name);
                }
            }
        }
        EXPECT_GT(seen, 100) << "the rifle is in sight";
        for (const std::string& c : covered) ADD_FAILURE() << c << " covers the rifle";
    }
}

// The intro's "GET READY" clears the intro's card and its play button.
TEST_F(HudLayout, GetReadyClearsTheIntro) {
    MakePlatform();
    Load();
    RectTransform* ready = Find("Ready");
    ASSERT_NE(ready, nullptr);
    RectTransform* card = nullptr;
    RectTransform* play = nullptr;
    for (GameObject* o : engine.scenes().GetSceneByName("GamePlay")->AllObjects()) {
        if (o->name() == "IntroPanel") {
            for (auto* rt : o->GetComponentsInChildren<RectTransform>(true)) {
                if (rt->gameObject().name() == "Card") card = rt;
                if (rt->gameObject().name() == "Play") play = rt;
            }
        }
    }
    ASSERT_TRUE(card && play);
    card->transform().parent()->gameObject().SetActive(true); // back as before play
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(Name(s));
        Apply(s);
        const Rect ink = Ink(*ready->gameObject().GetComponent<qm::Text>());
        EXPECT_FALSE(Overlap(ink, card->screenRect())) << Text(ink) << " under the card " << Text(card->screenRect());
        EXPECT_FALSE(Overlap(ink, play->screenRect())) << Text(ink) << " under play " << Text(play->screenRect());
        EXPECT_TRUE(Inside(ink, Safe(s))) << Text(ink);
    }
}

} // namespace
} // namespace qm::test
