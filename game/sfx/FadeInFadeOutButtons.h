#pragma once
// Makes a panel flicker into view each time it is enabled: every image and text below it
// starts transparent, then after short random waits its alpha steps 0.1, 0.5, 0.2, 0.75, 0
// and finally 1. Colours are the ones the elements had when the component was created.

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>
#include <engine/render/Color.h>

namespace qm {

class Image;
class Text;

class FadeInFadeOutButtons : public Component {
public:
    /// Longest random wait before each flicker step, seconds (game time).
    static constexpr float kMaxWait = 0.1f;

    /// Every image on the object and its children, gathered on creation.
    std::vector<Ref<Image>> images;
    /// Every text on the object and its children, gathered on creation.
    std::vector<Ref<Text>> texts;
    /// Colours of images at creation.
    std::vector<Color> imagesOriginalColors;
    /// Colours of texts at creation.
    std::vector<Color> textsOriginalColors;
    /// The last random wait drawn, seconds.
    float hideWaitTime = 0;

    /// Gives every image and text its colour from creation with the given alpha (0..1).
    void SetColors(float alpha);

    /// Gathers the images and texts and their colours.
    void Awake() override;
    /// Starts the flicker sequence.
    void OnEnable() override;

private:
    Sequence Flicker();
};

} // namespace qm
