/*
 * Keeps a panel's rect inside the screen's safe area. It fits on enable, then compares the screen
 * size and safe rect with the last fitted values each frame and fits again only on a difference.
 */
#include "SafeAreaPanel.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <platform/Platform.h>
#include <platform/device/SafeArea.h>

namespace qm {

void SafeAreaPanel::OnEnable() { Fit(); }

void SafeAreaPanel::LateUpdate() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    SafeRect r{0, 0, w, h};
    // Without a platform the whole screen counts as safe.
    if (Platform::Exists()) r = Platform::Current().safeArea().Rect(w, h);
    const float now[6] = {w, h, r.x, r.y, r.width, r.height};
    if (!std::equal(std::begin(now), std::end(now), std::begin(fitted_))) Fit();
}

void SafeAreaPanel::Fit() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    SafeRect r{0, 0, w, h};
    if (Platform::Exists()) r = Platform::Current().safeArea().Rect(w, h);
    const Canvas* canvas = rect->canvas();
    // Converts pixels to canvas units; the lower bound prevents division by zero.
    const float k = canvas ? std::max(canvas->scaleFactor(), 1e-4f) : 1.f;
    // The safe rect's corner is measured from the top left; the canvas's y runs up.
    const float left = r.x, top = r.y, right = std::max(0.f, w - r.x - r.width), bottom = std::max(0.f, h - r.y - r.height);
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // With a 2400 x 1080 screen, a safe rect of 2200 x 1040 at (100, 0) and k 1.25, the minimum
    // offset is (80, 32) and the maximum (-80, 0).
    rect->SetOffsetMin({left / k, bottom / k});
    rect->SetOffsetMax({-right / k, -top / k});
    const float done[6] = {w, h, r.x, r.y, r.width, r.height};
    std::copy(std::begin(done), std::end(done), std::begin(fitted_));
}

} // namespace qm
