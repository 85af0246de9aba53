/*
 * Draws textured rectangles during a pass that the caller opens and closes. BeginPass stores the
 * batch and screen height and resets the count and tint; DrawTexture then fits the rectangle or
 * the texture area, flips y and hands a quad to the batch. EndPass drops the batch pointer, which
 * turns later draws into no-ops. All state is static, so one pass can be open at a time.
 */
#include "GUI.h"

#include <algorithm>

#include "SpriteBatch.h"
#include "Texture.h"

namespace qm {
namespace {
SpriteBatch* g_batch = nullptr;
int g_screenHeight = 0;
int g_draws = 0;
} // namespace

Color GUI::color = Color::white();

void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture, ScaleMode mode) {
    DrawTexture(position, texture, Color::white(), mode);
}

void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture, const Color& tint, ScaleMode mode) {
    if (!g_batch || position.width <= 0 || position.height <= 0) return;
    Rect r = position;
    Rect uv{0, 0, 1, 1};
    if (texture && mode != ScaleMode::StretchToFill) {
        const float texAspect = float(texture->width()) / float(texture->height());
        const float rectAspect = r.width / r.height;
        if (mode == ScaleMode::ScaleToFit) {
            if (texAspect > rectAspect) {
                // A 200x100 texture in a 100x100 rectangle has aspect 2 against 1, so it becomes
                // 100x50, moved by 25 to stay centred.
                const float h = r.width / texAspect;
                r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
            } else {
                const float w = r.height * texAspect;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            }
        } else { // crop the texture instead of the rectangle
            if (texAspect > rectAspect) {
                // The same texture cropped instead keeps u = 0.5 of its width, from 0.25 to 0.75.
                const float u = rectAspect / texAspect;
                uv = {(1 - u) * 0.5f, 0, u, 1};
            } else {
                const float v = texAspect / rectAspect;
                uv = {0, (1 - v) * 0.5f, 1, v};
            }
        }
    }
    // Top-left pixels to the batch's bottom-left pixels.
    const Rect screen{r.x, float(g_screenHeight) - r.yMax(), r.width, r.height};
    g_batch->DrawQuad(screen, uv, tint * color, texture);
    ++g_draws;
}

bool GUI::active() { return g_batch != nullptr; }

void GUI::BeginPass(SpriteBatch* batch, int screenHeight) {
    g_batch = batch;
    g_screenHeight = screenHeight;
    g_draws = 0;
    color = Color::white();
}

int GUI::EndPass() {
    g_batch = nullptr;
    return g_draws;
}

} // namespace qm
