// Which object gets which pointer event.
#include <engine/ui/Button.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/IBeginDragHandler.h>
#include <engine/ui/IDragHandler.h>
#include <engine/ui/IEndDragHandler.h>
#include <engine/ui/RectMask2D.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Text.h>

#include "UITestFixture.h"

namespace qm::test {
namespace {

// Sends taps, drags and wheel steps at screen points and checks which object reacts, through click
// counters, a component that logs drags, and scroll positions. Raycast finds the topmost graphic
// under a point, and the object that handles the event may be that graphic's parent. Events go in
// through the fixture's Tap and Drag or straight to ui, and a frame has to run before results are
// read. Counters are not reset between the steps of a test, so later expectations include earlier
// events.
class DragLog : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    int begins = 0, drags = 0, ends = 0;
    glm::vec2 moved{0.f};
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        // Summing the deltas gives the whole travel of the drags, whatever number of moves they
        // were split into.
        moved += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

Button* MakeButton(RectTransform* rt, int& clicks) {
    auto* b = rt->gameObject().AddComponent<Button>();
    // The counter is captured by reference, so it must outlive any click on the button.
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
}

TEST_F(UITest, ClickGoesToTheTopmostGraphicOnlyAndBlockersCanStepAside) {
    int under = 0;
    MakeButton(Box("Under", {500, 500}, {200, 200}), under);
    RectTransform* cover = Box("Cover", {500, 500}, {300, 300}); // later sibling: drawn on top
    Tap({500, 500});
    // The cover has an image but no click handler, and it still swallows the tap: events do not
    // fall through to siblings underneath.
    EXPECT_EQ(under, 0);
    EXPECT_EQ(ui->Raycast({500, 500}), &cover->gameObject());

    cover->gameObject().GetComponent<Image>()->raycastTarget = false;
    Tap({500, 500});
    EXPECT_EQ(under, 1);

    cover->gameObject().GetComponent<Image>()->raycastTarget = true;
    auto* group = cover->gameObject().AddComponent<CanvasGroup>();
    // The image is a raycast target again, so only the group can be what lets this tap through.
    group->blocksRaycasts = false;
    Tap({500, 500});
    EXPECT_EQ(under, 2);

    // Moving the cover to the back puts the button on top again.
    group->blocksRaycasts = true;
    cover->transform().SetAsFirstSibling();
    Tap({500, 500});
    EXPECT_EQ(under, 3);
}

TEST_F(UITest, ALabelInsideAButtonPressesTheButton) {
    int clicks = 0;
    RectTransform* b = Box("Button", {500, 500}, {300, 100});
    MakeButton(b, clicks);
    RectTransform* label = RectTransform::Create("Label", b);
    label->Stretch();
    label->gameObject().AddComponent<Text>()->SetText("Press");
    // The ray hits the label, which handles no clicks itself; the tap must climb to its parent to
    // reach the button.
    EXPECT_EQ(ui->Raycast({500, 500}), &label->gameObject());
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, ClickNeedsDownAndUpOnTheSameButtonAndAnInteractableOne) {
    int a = 0, b = 0;
    Button* left = MakeButton(Box("A", {300, 300}, {200, 200}), a);
    MakeButton(Box("B", {700, 300}, {200, 200}), b);
    ui->PointerDown(-1, {300, 300});
    ui->PointerUp(-1, {700, 300}); // released over the other button
    engine.RunFrames(1);
    // Neither the button that was pressed nor the one under the release may count a click.
    EXPECT_EQ(a + b, 0);

    left->SetInteractable(false);
    Tap({300, 300});
    EXPECT_EQ(a, 0);
    // The button's own flag is restored first, so the second refusal can only come from the group.
    left->SetInteractable(true);
    left->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Tap({300, 300});
    EXPECT_EQ(a, 0);
}

TEST_F(UITest, DragStaysWithTheObjectItStartedOnAndFingersAreIndependent) {
    auto* a = Box("A", {300, 300}, {200, 200})->gameObject().AddComponent<DragLog>();
    auto* b = Box("B", {700, 300}, {200, 200})->gameObject().AddComponent<DragLog>();
    Drag(0, {300, 300}, {700, 300}); // ends over B
    EXPECT_EQ(a->begins, 1);
    EXPECT_EQ(a->ends, 1);
    EXPECT_GT(a->drags, 0);
    // The full 400 from press to release must arrive; distance travelled before the drag began is
    // not lost.
    EXPECT_FLOAT_EQ(a->moved.x, 400.f);
    EXPECT_EQ(b->begins + b->drags + b->ends, 0);

    // Two fingers at once: each drag goes to the object under its own finger.
    ui->PointerDown(0, {300, 300});
    ui->PointerDown(1, {700, 300});
    ui->PointerMove(0, {300, 350});
    ui->PointerMove(1, {700, 200});
    ui->PointerUp(0, {300, 350});
    ui->PointerUp(1, {700, 200});
    engine.RunFrames(1);
    EXPECT_EQ(a->begins, 2);
    EXPECT_EQ(b->begins, 1);
    EXPECT_FLOAT_EQ(b->moved.y, -100.f);
    // The first drag was purely horizontal, so y holds only the second one: 350 - 300 = 50.
    EXPECT_FLOAT_EQ(a->moved.y, 50.f);
}

TEST_F(UITest, SmallMovesStillClickAndADragInsideAScrollViewScrollsInsteadOfClicking) {
    RectTransform* view = Box("View", {960, 540}, {400, 400});
    view->gameObject().AddComponent<RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // With inertia the content could move on after the release, and the exact positions below
    // would not hold.
    scroll->inertia = false;
    RectTransform* content = RectTransform::Create("Content", view);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The content is as wide as the view, hangs from its top edge and is 1200 high. Against a 400
    // high view that leaves 800 to scroll.
    content->SetSizeDelta({0, 1200});
    scroll->SetContent(content);
    int clicks = 0;
    RectTransform* item = Box("Item", {0, 0}, {300, 100}, content);
    item->Place({0.5f, 1}, {300, 100}, {0, -60});
    MakeButton(item, clicks);
    const glm::vec2 itemCentre = item->screenRect().center();

    Drag(-1, itemCentre, itemCentre + glm::vec2(0, 4)); // under the threshold
    EXPECT_EQ(clicks, 1);
    // Position 1 is the top of the content and 0 the bottom, so a move of 4 has scrolled nothing.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);

    Drag(-1, itemCentre, itemCentre + glm::vec2(0, 200));
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 200.f, 1e-3f);
    // The content follows the finger up by 200 of its 800 range: 1 - 0.25 = 0.75. The click count
    // stays at 1 because the drag took the press away from the button.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - 200.f / 800.f, 1e-4f);

    // Clamped: dragging far past the end stops at the bottom of the content.
    Drag(-1, itemCentre, itemCentre + glm::vec2(0, 5000));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    // Back to the top, so that any movement in the locked drag would show as a y other than 0.
    scroll->SetVerticalNormalizedPosition(1.f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-3f);

    // Locked: no axis scrolls.
    scroll->vertical = false;
    Drag(-1, itemCentre, itemCentre + glm::vec2(0, 200));
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-3f);

    // A masked-out part of the content cannot be clicked.
    RectTransform* below = Box("Below", {0, 0}, {300, 100}, content);
    // The view spans y 340 to 740, and 450 below the content's top is 290. The button is there and
    // enabled; only the mask keeps the tap from it.
    below->Place({0.5f, 1}, {300, 60}, {0, -450}); // just under the viewport
    int hidden = 0;
    MakeButton(below, hidden);
    Tap(below->screenRect().center());
    EXPECT_EQ(hidden, 0);
}

TEST_F(UITest, AScaledScrollViewKeepsItsContentUnderTheFinger) {
    RectTransform* holder = Box("Holder", {960, 540}, {400, 400});
    // One unit inside the holder is now half a pixel on screen.
    holder->transform().SetLocalScale({0.5f, 0.5f, 1.f});
    RectTransform* view = Box("View", {0, 0}, {400, 400}, holder);
    view->Stretch();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;
    RectTransform* content = RectTransform::Create("Content", view);
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({2000, 0});
    scroll->SetContent(content);
    RectTransform* item = Box("Item", {0, 0}, {100, 100}, content);
    item->Place({0, 0.5f}, {100, 100}, {300, 0});
    const glm::vec2 before = item->screenRect().center();
    // The item must follow the finger by 100 pixels, which takes 200 of the content's own units.
    // Using the screen delta unconverted would move it only 50. The range is 2000 - 400 = 1600
    // units, so clamping plays no part.
    Drag(-1, before, before - glm::vec2(100, 0));
    EXPECT_NEAR(item->screenRect().center().x, before.x - 100.f, 0.5f);
}

TEST_F(UITest, TheWheelScrollsTheViewUnderThePointerEvenOverItsButtons) {
    RectTransform* view = Box("View", {960, 540}, {400, 400});
    view->gameObject().AddComponent<RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = RectTransform::Create("Content", view);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    scroll->SetContent(content);
    int clicks = 0;
    RectTransform* item = Box("Item", {0, 0}, {300, 100}, content);
    item->Place({0.5f, 1}, {300, 100}, {0, -60});
    MakeButton(item, clicks);
    auto wheel = [&](glm::vec2 at, float steps) {
        ui->Scroll(at, {0, steps});
        engine.RunFrames(1);
    };
    wheel(item->screenRect().center(), -2); // towards the user: further down the list
    // Expressed through scrollSensitivity so the test holds when that value changes, as long as
    // two steps stay within the 800 range.
    EXPECT_NEAR(content->anchoredPosition().y, 2 * scroll->scrollSensitivity, 1e-3f);
    wheel({960, 540}, 1);
    EXPECT_NEAR(content->anchoredPosition().y, scroll->scrollSensitivity, 1e-3f);
    wheel({960, 540}, 50); // past the top: clamped
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
    // The content rests at the top, where only a downward step can move it, so the steps that must
    // be ignored are negative.
    wheel({100, 100}, -3); // outside the view
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
    scroll->vertical = false; // locked
    wheel({960, 540}, -3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
    // A view that only moves sideways takes the vertical wheel as sideways.
    scroll->horizontal = true;
    // Re-anchored to the left edge and wider than the view, so there is room to move sideways:
    // 1200 - 400 = 800.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1200, 0});
    content->SetAnchoredPosition({0, 0});
    wheel({960, 540}, -1);
    // A step that moves a vertical list down moves this one towards its right end, so x becomes
    // negative.
    EXPECT_NEAR(content->anchoredPosition().x, -scroll->scrollSensitivity, 1e-3f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, ButtonListenersCanAllBeRemovedEvenWhileClicking) {
    int n = 0;
    auto* b = Box("B", {300, 300}, {200, 200})->gameObject().AddComponent<Button>();
    const int id = b->onClick.AddListener([&] { ++n; });
    // This empties the list while it is being called, so the call must cope with listeners
    // vanishing, including the one that is running.
    b->onClick.AddListener([&] { b->onClick.RemoveAllListeners(); });
    b->onClick.AddListener([&] { n += 100; }); // removed by the one before, so not called
    Tap({300, 300});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(b->onClick.listenerCount(), 0u);
    // The id was valid until the list was emptied; removing it again reports false and does no
    // harm.
    EXPECT_FALSE(b->onClick.RemoveListener(id));
    Tap({300, 300});
    EXPECT_EQ(n, 1);
}

TEST_F(UITest, PressedButtonIsTintedWhileHeld) {
    auto* rt = Box("B", {300, 300}, {200, 200});
    auto* b = rt->gameObject().AddComponent<Button>();
    auto* img = rt->gameObject().GetComponent<Image>();
    // The press is held over a frame without a release, under an id other than those used for the
    // taps, so the hover query must look up that very pointer.
    ui->PointerDown(3, {300, 300});
    engine.RunFrames(1);
    EXPECT_TRUE(b->isPressed());
    EXPECT_TRUE(ui->IsPointerOverUI(3));
    // The tint must equal the pressed colour exactly after one frame, so a gradual fade between
    // the colours would fail here.
    EXPECT_EQ(img->stateTint(), b->pressedColor);
    ui->PointerUp(3, {300, 300});
    engine.RunFrames(1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(img->stateTint(), b->normalColor);
}

} // namespace
} // namespace qm::test
