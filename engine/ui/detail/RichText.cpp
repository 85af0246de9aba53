/*
 * Walks the text once from left to right, keeping the open styles in State. At a '<' the text up
 * to the next '>' goes to ApplyTag, which changes State and puts nothing out; anything else is
 * decoded by NextCodepoint and stored with a copy of the style then in force. Colours and sizes
 * are stacks, so closing an inner tag brings back the outer one.
 */
#include "RichText.h"

#include <charconv>

namespace qm::detail {
namespace {

// Needs i < s.size() and moves i on by at least one byte, so the caller's loop ends. A sequence
// that breaks off leaves i on the byte that broke it: E2 82 41 gives U+FFFD, then 'A'.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    i += n + 1;
    return cp;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

struct State {
    std::vector<Color> colors;
    // A depth, not a flag: after two opening tags, one closing tag leaves the text bold.
    int bold = 0;
    std::vector<float> sizes;
};

// Applies a tag (the text between < and >); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, State& st, int baseSize) {
    if (tag == "b") return ++st.bold, true;
    if (tag == "/b") return st.bold = st.bold > 0 ? st.bold - 1 : 0, true;
    if (tag == "i" || tag == "/i") return true; // drawn upright: the font has no oblique here
    if (tag == "/color") {
        if (!st.colors.empty()) st.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (!st.sizes.empty()) st.sizes.pop_back();
        return true;
    }
    if (tag.starts_with("color=")) {
        const std::string value(Unquote(tag.substr(6)));
        Color c;
        if (!Color::Parse(value.c_str(), c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (tag.starts_with("size=")) {
        std::string_view v = Unquote(tag.substr(5));
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || p != v.data() + v.size() || n <= 0) return false;
        // Stored as a ratio: size 30 over a base of 20 gives 1.5. The max keeps a base of 0 from
        // dividing by zero.
        st.sizes.push_back(float(n) / float(std::max(1, baseSize)));
        return true;
    }
    return false;
}

} // namespace

std::vector<RichChar> ParseRichText(std::string_view text, bool rich, int baseSize) {
    std::vector<RichChar> out;
    out.reserve(text.size());
    State st;
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            // When the tag is refused only the '<' is taken as text, so a second '<' before that
            // '>' can still open a tag.
            if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), st, baseSize)) {
                i = close + 1;
                continue;
            }
        }
        const char32_t cp = NextCodepoint(text, i);
        RichChar rc{cp, st.colors.empty() ? std::nullopt : std::optional<Color>(st.colors.back()), st.bold > 0,
                    st.sizes.empty() ? 1.f : st.sizes.back()};
        out.push_back(rc);
    }
    return out;
}

} // namespace qm::detail
