#pragma once
// The few interface pieces the start-up, loading and plain menu screens are made of, in the
// game's look (light ink, one warm accent, green for go), placed on the 1920 x 1080 canvas.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include <engine/core/GameObject.h>
#include <engine/render/Color.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/SpriteFactory.h>
#include <engine/ui/Text.h>

namespace qm::flowui {

inline const Color kInk = Color::Hex(0xF4F1E8);
inline const Color kAccent = Color::Hex(0xE8A33D);
inline const Color kGo = Color::Hex(0x3E8E41);
inline const Color kQuiet = Color::Hex(0x55606A);
inline const Color kTrack{1.f, 1.f, 1.f, 0.16f};

/// A rect at one anchor point of its parent.
inline RectTransform* At(const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0}) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    rt->Place(anchor, size, pos);
    return rt;
}

/// A rect filling its parent, inset canvas units from each edge.
inline RectTransform* Fill(const char* name, RectTransform& parent, float inset = 0.f) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    rt->Stretch(inset);
    return rt;
}

/// An image on the rect; only what catches fingers is a raycast target.
inline Image* Paint(RectTransform& rt, std::shared_ptr<Sprite> sprite, Color c, ImageType type = ImageType::Simple,
                    bool catches = false) {
    auto* img = rt.gameObject().AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(c);
    img->type = type;
    img->raycastTarget = catches;
    return img;
}

/// A text on the rect.
inline Text* Write(RectTransform& rt, std::string s, int size, TextAnchor align, FontStyle style = FontStyle::Bold, Color c = kInk) {
    auto* t = rt.gameObject().AddComponent<Text>();
    t->SetText(std::move(s));
    t->fontSize = size;
    t->alignment = align;
    t->fontStyle = style;
    t->SetColor(c);
    t->raycastTarget = false;
    return t;
}

/// A rounded, thumb-sized button with a word on it.
inline Button* Press(RectTransform& parent, const char* name, std::string label, glm::vec2 size, glm::vec2 pos, Color c,
                     glm::vec2 anchor = {0.5f, 0.5f}) {
    RectTransform* rt = At(name, parent, anchor, size, pos);
    Paint(*rt, SpriteFactory::RoundedRect(28), c, ImageType::Sliced, true);
    auto* b = rt->gameObject().AddComponent<Button>();
    Write(*Fill("Label", *rt), std::move(label), 46, TextAnchor::MiddleCenter);
    return b;
}

} // namespace qm::flowui
