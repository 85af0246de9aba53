/*
 * Copies the label in LateUpdate, so changes made in the frame's Update calls are followed at
 * once; words are set only when they differ.
 */
#include "TextOutline.h"

#include <engine/ui/Text.h>

namespace qm {

void TextOutline::LateUpdate() {
    const Text* s = source.get();
    if (!s) return;
    const std::string words = s->visibleText();
    for (const Ref<Text>& r : rim) {
        Text* t = r.get();
        if (!t) continue;
        if (t->text() != words) t->SetText(words);
        t->fontSize = s->fontSize;
        t->fontStyle = s->fontStyle;
        t->alignment = s->alignment;
    }
}

} // namespace qm
