#include "StartUpScene.h"

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <game/data/Data.h>
#include <game/mission/Loading.h>
#include <game/mission/PrivacyPolicy.h>
#include <game/mission/SceneHandler.h>
#include <game/mission/StartUp.h>

#include "LoadingScreen.h"
#include "MainMenuScene.h"
#include "StartUpMark.h"
#include "detail/FlowUi.h"

namespace qm {

using namespace flowui;

namespace {

const Color kBackTop = Color::Hex(0x1E261C);
const Color kBackBottom = Color::Hex(0x0A0D09);

// The game's mark: a scope ring with its cross over the name. Returns the ring.
RectTransform* Brand(RectTransform& parent) {
    RectTransform* ring = At("Ring", parent, {0.5f, 0.5f}, {300, 300}, {0, 170});
    Paint(*ring, SpriteFactory::Ring(512, 0.08f), kAccent);
    Paint(*At("CrossH", *ring, {0.5f, 0.5f}, {230, 6}), SpriteFactory::White(), kInk);
    Paint(*At("CrossV", *ring, {0.5f, 0.5f}, {6, 230}), SpriteFactory::White(), kInk);
    Paint(*At("Dot", *ring, {0.5f, 0.5f}, {26, 26}), SpriteFactory::Circle(64), Color::Hex(0xC8352B));
    Write(*At("Title", parent, {0.5f, 0.5f}, {1400, 170}, {0, -70}), "QUILLMOOR", 150, TextAnchor::MiddleCenter, FontStyle::Bold,
          kAccent);
    Write(*At("Tagline", parent, {0.5f, 0.5f}, {1400, 60}, {0, -170}), "HUNTING SEASON IS OPEN", 40, TextAnchor::MiddleCenter,
          FontStyle::Normal);
    return ring;
}

void Backdrop(RectTransform& parent, bool catches) {
    Paint(*Fill("Back", parent), SpriteFactory::VerticalGradient(kBackTop, kBackBottom), Color::white(), ImageType::Simple, catches);
}

GameObject* ConsentPanel(RectTransform& parent, const Ref<PrivacyPolicy>& gate) {
    RectTransform* panel = Fill("Consent", parent);
    Paint(*panel, SpriteFactory::White(), Color(0, 0, 0, 0.72f), ImageType::Simple, true);
    RectTransform* card = At("Card", *panel, {0.5f, 0.5f}, {1240, 740});
    Paint(*card, SpriteFactory::GradientPanel(Color::Hex(0x2E3A2C), Color::Hex(0x161B15), 36), Color::white(), ImageType::Sliced);
    Write(*At("Title", *card, {0.5f, 1.f}, {1100, 100}, {0, -85}), "YOUR PRIVACY", 64, TextAnchor::MiddleCenter, FontStyle::Bold,
          kAccent);
    Write(*At("Text", *card, {0.5f, 0.5f}, {1080, 240}, {0, 95}),
          "Quillmoor can record anonymous statistics of how you play, such as the screens you open and the missions "
          "you win or lose, to make the game better. Nothing is recorded unless you accept.",
          38, TextAnchor::MiddleCenter, FontStyle::Normal);
    Button* link = Press(*card, "PrivacyPolicyLink", "READ THE PRIVACY POLICY", {760, 96}, {0, -95}, Color(0, 0, 0, 0));
    if (Text* label = link->gameObject().GetComponentInChildren<Text>(true)) {
        label->SetColor(kAccent);
        label->fontSize = 38;
    }
    Button* reject = Press(*card, "Reject", "REJECT", {460, 130}, {-260, -250}, kQuiet);
    Button* accept = Press(*card, "Accept", "ACCEPT", {460, 130}, {260, -250}, kGo);
    link->onClick.AddListener([gate] {
        if (PrivacyPolicy* g = gate.get()) g->PP();
    });
    reject->onClick.AddListener([gate] {
        if (PrivacyPolicy* g = gate.get()) g->Rejected();
    });
    accept->onClick.AddListener([gate] {
        if (PrivacyPolicy* g = gate.get()) g->PrivacyPolicyAccepted();
    });
    panel->gameObject().SetActive(false);
    return &panel->gameObject();
}

} // namespace

void StartUpScene::Build(Scene& scene, const Data& data) {
    std::vector<std::string> maps;
    for (const Environment& e : data.Environments) maps.push_back(e.Name);
    SceneHandler::Create(std::move(maps)); // the first one stays for the whole run

    GameObject* canvasObject = scene.Create("StartUpCanvas");
    Canvas::AddTo(*canvasObject);
    RectTransform& root = *canvasObject->GetComponent<RectTransform>();
    Backdrop(root, true);

    RectTransform* markRect = Fill("Mark", root);
    auto* markGroup = markRect->gameObject().AddComponent<CanvasGroup>();
    RectTransform* ring = Brand(*markRect);

    // The loading screen shows the mark at rest over its own backdrop, so it can outlive
    // this scene while the map and the menu load.
    RectTransform* loadingPanel = Fill("Loading", root);
    Backdrop(*loadingPanel, true);
    Brand(*loadingPanel);
    LoadingScreen::Setup setup;
    setup.target = MainMenuScene::kName;
    setup.current = kName;
    setup.startDelay = kLoadingDelay;
    setup.splash = true;
    setup.enabled = false;
    Loading* loading = LoadingScreen::AddTo(*loadingPanel, setup);
    loadingPanel->gameObject().SetActive(false);

    GameObject* startUp = scene.Create("StartUp");
    auto* gate = startUp->AddComponent<PrivacyPolicy>();
    auto* start = startUp->AddComponent<StartUp>();
    start->loading = Ref<Loading>(loading);
    start->SetEnabled(false); // the privacy gate lets it go on
    auto* mark = startUp->AddComponent<StartUpMark>();
    mark->ring = Ref<RectTransform>(ring);
    mark->group = Ref<CanvasGroup>(markGroup);
    gate->panel = Ref<GameObject>(ConsentPanel(root, Ref<PrivacyPolicy>(gate)));
}

} // namespace qm
