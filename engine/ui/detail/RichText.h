#pragma once
// Splits text with <color=...>, <b>, <i> and <size=...> tags into characters with their
// style. Tags are never shown; something that looks like a tag but is not one stays text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/render/Color.h>

namespace qm::detail {

struct RichChar {
    char32_t cp;
    std::optional<Color> color; ///< from a colour tag; otherwise the text's colour
    bool bold;
    float sizeScale;            ///< size tag over the base size
};

/// Decodes UTF-8 (bad bytes become U+FFFD) and, when rich, takes the tags out.
std::vector<RichChar> ParseRichText(std::string_view text, bool rich, int baseSize);

} // namespace qm::detail
