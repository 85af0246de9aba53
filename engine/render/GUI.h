#pragma once
// The immediate-mode draw pass: components draw from OnGUI, which the renderer calls once a
// frame after the interface. Rectangles are in screen pixels with the origin at the TOP left.
// Calls outside OnGUI are ignored.

#include <memory>

#include "Color.h"
#include "Rect.h"

namespace qm {

class SpriteBatch;
class Texture;

enum class ScaleMode { StretchToFill, ScaleToFit, ScaleAndCrop };

class GUI {
public:
    /// Tint applied to every later draw in this pass (reset to white each frame).
    static Color color;
    /// Draws a texture into a rectangle, tinted (nullptr texture: a solid rectangle).
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);
    /// As DrawTexture, with an explicit colour multiplied by GUI::color.
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture, const Color& tint,
                            ScaleMode mode = ScaleMode::StretchToFill);
    /// True while the pass runs.
    static bool active();

    /// The renderer opens and closes the pass around Engine::CallOnGUI.
    static void BeginPass(SpriteBatch* batch, int screenHeight);
    /// Ends the pass; returns how many draws it took.
    static int EndPass();
};

} // namespace qm
