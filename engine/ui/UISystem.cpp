/*
 * Turns queued pointer input into handler calls on interface objects, and draws the interface
 * through a sprite batch. Both jobs rest on a flat list of graphics that Walk rebuilds from the
 * canvases in drawing order: DrawOverlay reads it forwards and RaycastAll backwards, so what is
 * drawn last is hit first. Input calls only append to queue_; BeginFrame drains it, and an event
 * that needs a target raycasts afresh, so it sees what earlier handlers changed. A press is kept
 * in pointers_ from its down to its up.
 */
#include "UISystem.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/render/SpriteBatch.h>

#include "Canvas.h"
#include "CanvasGroup.h"
#include "ContentSizeFitter.h"
#include "Graphic.h"
#include "IBeginDragHandler.h"
#include "IDragHandler.h"
#include "IEndDragHandler.h"
#include "IPointerClickHandler.h"
#include "IPointerDownHandler.h"
#include "IPointerUpHandler.h"
#include "IScrollHandler.h"
#include "RectMask2D.h"
#include "RectTransform.h"
#include "detail/Affine2D.h"

namespace qm {
namespace {

UISystem* g_current = nullptr;

// The nearest object from go up its parents with an enabled component implementing H.
template <typename H> GameObject* HandlerOf(GameObject* go) {
    // A disabled handler does not end the search: the climb goes on, so a parent can take the
    // event instead. A null go gives nullptr.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (Component* c : t->gameObject().Components()) {
            if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return &t->gameObject();
        }
    }
    return nullptr;
}

// Calls f on every enabled component of go implementing H; false when there was none.
template <typename H, typename F> bool Execute(GameObject* go, F f) {
    // Tested at each call because an earlier handler of the same event may have switched the
    // object off since it was chosen.
    if (!go || !go->activeInHierarchy()) return false;
    bool any = false;
    for (Component* c : go->Components()) {
        if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) {
            f(*h);
            any = true;
        }
    }
    return any;
}

} // namespace

// One graphic with everything inherited from its ancestors worked out. rect is in the object's own
// space, toScreen maps that space to screen pixels, clip is already in screen pixels, and scale is
// the canvas factor alone, without the objects' own scales. The graphic is borrowed, so a list is
// used within the call that made it and not kept.
struct UISystem::Entry {
    Graphic* graphic;
    glm::mat3 toScreen;
    Rect rect;
    float alpha;
    std::optional<Rect> clip;
    bool blocks;
    float scale;
};

// Systems stack: the newest is current and remembers the one before. previous_ is a plain pointer,
// so destroy them newest first.
UISystem::UISystem() : previous_(g_current) { g_current = this; }
UISystem::~UISystem() {
    if (g_current == this) g_current = previous_;
}

UISystem* UISystem::Current() { return g_current; }

void UISystem::PointerDown(int id, glm::vec2 p) { queue_.push_back({0, id, p}); }
void UISystem::PointerMove(int id, glm::vec2 p) { queue_.push_back({1, id, p}); }
void UISystem::PointerUp(int id, glm::vec2 p) { queue_.push_back({2, id, p}); }
void UISystem::Scroll(glm::vec2 p, glm::vec2 steps) { queue_.push_back({3, -1, p, steps}); }

void UISystem::BeginFrame() { ProcessEvents(); }

void UISystem::ProcessEvents() {
    if (queue_.empty()) return;
    // Sizes must be up to date before the raycasts, or content changed since the last fit would be
    // hit at its old size.
    FitContent();
    // The queue is emptied before a handler runs, so input queued by a handler waits for the next
    // call and cannot grow the vector being looped over.
    auto events = std::move(queue_);
    queue_.clear();
    for (const Queued& q : events) {
        if (q.kind == 0) Down(q.id, q.pos);
        else if (q.kind == 1) Move(q.id, q.pos);
        else if (q.kind == 2) Up(q.id, q.pos);
        else Wheel(q.pos, q.steps);
    }
}

void UISystem::FitContent() {
    const auto fitters = ContentSizeFitter::All();
    for (ContentSizeFitter* f : fitters) f->Fit();
}

void UISystem::Walk(std::vector<Entry>& out) {
    std::vector<Canvas*> canvases = Canvas::All();
    // Nested canvases are drawn as part of their root canvas.
    std::erase_if(canvases, [](Canvas* c) {
        // Starts at the parent, so a canvas cannot count as its own ancestor.
        Transform* p = c->transform().parent();
        return p && p->gameObject().GetComponentInParent<Canvas>();
    });
    // Stable, so canvases with equal sortingOrder keep the order in which Canvas::All lists them.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    struct Visit {
        // alpha, blocks and clip are passed by value, so a group or mask changes its own subtree
        // and leaves siblings alone. An object's graphics are added before its children, which
        // puts parents behind them.
        static void Node(GameObject& o, const glm::mat3& m, const Rect& rect, float alpha, bool blocks,
                         std::optional<Rect> clip, float scale, std::vector<Entry>& out) {
            if (!o.activeInHierarchy()) return;
            if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
                // A group of alpha 0.5 inside another of 0.5 gives 0.25, or 0.5 when it ignores
                // its parents. Likewise one group that does not block frees its whole subtree from
                // raycasts, unless a group further down ignores its parents.
                alpha = g->ignoreParentGroups ? g->alpha() : alpha * g->alpha();
                blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
            }
            o.ForEachComponent<Graphic>([&](Graphic& g) {
                // This comes before the mask below, so a mask clips the children but not the
                // graphics on its own object.
                if (g.enabled()) out.push_back({&g, m, rect, alpha, clip, blocks, scale});
            });
            if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled()) {
                // A clip is an upright screen rectangle, so a rotated mask becomes the box around
                // its four corners: at scale 1, a 100 by 100 mask turned 45 degrees clips to about
                // 141 by 141. The extreme start values make the first corner replace both.
                glm::vec2 lo(1e30f), hi(-1e30f);
                for (glm::vec2 p : {rect.min(), glm::vec2(rect.xMax(), rect.y), rect.max(), glm::vec2(rect.x, rect.yMax())}) {
                    const glm::vec2 s = detail::Apply(m, p);
                    lo = glm::min(lo, s);
                    hi = glm::max(hi, s);
                }
                const Rect r = Rect::MinMax(lo, hi);
                clip = clip ? clip->Intersect(r) : r;
            }
            for (Transform* ct : o.transform().children()) {
                GameObject& child = ct->gameObject();
                auto* rt = child.GetComponent<RectTransform>();
                // A child without a RectTransform is left out together with everything below it.
                if (!rt || !child.activeInHierarchy()) continue;
                // Same placement as RectTransform::localToCanvas, one level at a time.
                const glm::vec2 lo = rect.min() + rt->anchorMin() * rect.size(), hi = rect.min() + rt->anchorMax() * rect.size();
                // Along x, take a parent rect starting at -200 and 400 wide, anchors 0.25 and
                // 0.75, sizeDelta -20, pivot 0.5 and anchoredPosition 10. Then lo is -100, hi is
                // 100, size is 180 and pos is 10, so the unrotated, unscaled child spans -80 to
                // 100 in the parent's space.
                const glm::vec2 size = (rt->anchorMax() - rt->anchorMin()) * rect.size() + rt->sizeDelta();
                const glm::vec2 pos = lo + (hi - lo) * rt->pivot() + rt->anchoredPosition();
                const glm::vec3 sc = ct->localScale();
                // Applied right to left: scale, turn, move to pos, then the parent's matrix. The
                // child's origin is its pivot, so scale and rotation act about the pivot; in
                // another order they would also alter the offset.
                const glm::mat3 cm = m * detail::Translate2D(pos) * detail::Rotate2D(ct->localEulerAngles().z) *
                                     detail::Scale2D({sc.x, sc.y});
                const Rect cr{-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
                Node(child, cm, cr, alpha, blocks, clip, scale, out);
            }
        }
    };
    for (Canvas* c : canvases) {
        const float k = c->scaleFactor();
        Visit::Node(c->gameObject(), detail::Scale2D({k, k}), c->canvasRect(), 1.f, true, std::nullopt, k, out);
    }
}

std::vector<GameObject*> UISystem::RaycastAll(glm::vec2 screen) {
    std::vector<Entry> entries;
    Walk(entries);
    std::vector<GameObject*> hits;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocks) continue;
        if (it->clip && !it->clip->Contains(screen)) continue;
        // The inverse divides by the determinant, so an object scaled to zero on an axis must be
        // skipped first; it covers no area anyway.
        if (std::abs(glm::determinant(it->toScreen)) < 1e-12f) continue;
        const glm::vec2 local = detail::Apply(glm::inverse(it->toScreen), screen);
        if (it->graphic->IsRaycastLocationValid(local, it->rect)) hits.push_back(&it->graphic->gameObject());
    }
    return hits;
}

GameObject* UISystem::Raycast(glm::vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// The result points into pointers_ and holds only until that vector changes, which is why it is
// looked up again after handlers have run.
UISystem::Pointer* UISystem::Find(int id) {
    for (auto& p : pointers_) {
        if (p.data.pointerId == id) return &p;
    }
    return nullptr;
}

bool UISystem::IsPointerOverUI(int id) const {
    for (const auto& p : pointers_) {
        if (p.data.pointerId == id) return p.overUI;
    }
    return false;
}

void UISystem::Down(int id, glm::vec2 pos) {
    if (Find(id)) Up(id, pos); // a lost up: finish the old press first
    Pointer p;
    PointerEventData& e = p.data;
    e.pointerId = id;
    e.position = e.pressPosition = pos;
    GameObject* hit = Raycast(pos);
    p.overUI = hit != nullptr;
    e.pointerCurrentRaycast = hit;
    GameObject* press = HandlerOf<IPointerDownHandler>(hit);
    // A down handler further up wins over a nearer click handler. The object chosen here is also
    // the only one Up may click.
    if (!press) press = HandlerOf<IPointerClickHandler>(hit);
    e.pointerPress = press;
    e.pointerDrag = HandlerOf<IDragHandler>(hit);
    e.eligibleForClick = true;
    e.clickCount = 1;
    // Stored before the handlers run, so IsPointerOverUI and pointersDown already count this press
    // inside OnPointerDown.
    pointers_.push_back(p);
    // Handlers may add or remove pointers; work on a copy and store it back.
    PointerEventData data = e;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (Pointer* again = Find(id)) again->data = data;
}

void UISystem::Move(int id, glm::vec2 pos) {
    Pointer* p = Find(id);
    if (!p) return; // hover without a press
    PointerEventData data = p->data;
    data.delta = pos - data.position;
    data.position = pos;
    data.pointerCurrentRaycast = Raycast(pos);
    GameObject* drag = data.pointerDrag.get();
    // Measured from the press point, not the last position, so slow movement adds up: with a
    // threshold of 10, steps of 4 pixels in one direction start the drag on the third, at 12.
    if (drag && !data.dragging && glm::length(pos - data.pressPosition) >= dragThreshold) {
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // An object that is its own drag handler keeps the press and gets its up on release.
        // Another one is released now, and clearing pointerPress keeps Up from releasing it twice.
        if (GameObject* press = data.pointerPress.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = nullptr;
        }
        data.eligibleForClick = false;
    }
    // The move that starts a drag also delivers its first OnDrag.
    if (data.dragging && data.pointerDrag) Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
    if (Pointer* again = Find(id)) again->data = data;
}

void UISystem::Up(int id, glm::vec2 pos) {
    Pointer* p = Find(id);
    if (!p) return;
    PointerEventData data = p->data;
    // Removed before the handlers run, so they see the pointer as up and a nested Up for the same
    // id returns early. p is no longer valid from here; data carries on.
    std::erase_if(pointers_, [id](const Pointer& q) { return q.data.pointerId == id; });
    data.delta = pos - data.position;
    data.position = pos;
    GameObject* hit = Raycast(pos);
    data.pointerCurrentRaycast = hit;
    GameObject* press = data.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The release must resolve to the pressed object again, directly or through a child without a
    // click handler of its own. Sliding off and letting go elsewhere gives an up without a click.
    if (press && data.eligibleForClick && HandlerOf<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging && data.pointerDrag) {
        Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

// Uses no stored pointer, so scrolling leaves the presses untouched. With no handler under the
// point, Execute gets null and does nothing.
void UISystem::Wheel(glm::vec2 pos, glm::vec2 steps) {
    PointerEventData data;
    data.position = pos;
    data.scrollDelta = steps;
    GameObject* hit = Raycast(pos);
    data.pointerCurrentRaycast = hit;
    Execute<IScrollHandler>(HandlerOf<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(data); });
}

void UISystem::DrawOverlay(SpriteBatch& batch) {
    FitContent();
    std::vector<Entry> entries;
    Walk(entries);
    drawn_ = 0;
    for (const Entry& e : entries) {
        // Skipped for drawing only: Walk still lists the graphic, so a fully transparent one can
        // go on taking pointers.
        if (e.alpha <= 0.f) continue;
        if (e.clip && (e.clip->width <= 0 || e.clip->height <= 0)) continue;
        batch.SetClip(e.clip);
        // Groups change only the alpha of the tint: a tint alpha of 0.8 under a group alpha of 0.5
        // draws at 0.4.
        e.graphic->Draw({batch, e.toScreen, e.rect, e.graphic->stateTint().WithAlpha(e.graphic->stateTint().a * e.alpha), e.scale});
        ++drawn_;
    }
    // The clip stays set on the batch, so it is lifted for whatever draws next.
    batch.SetClip(std::nullopt);
}

} // namespace qm
