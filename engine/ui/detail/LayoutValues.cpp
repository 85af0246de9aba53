/*
 * Reads attribute text into numbers, flags, calls and colours. A reader takes the whole text or
 * refuses it, with an empty optional or false and no message, which leaves the wording of errors
 * to the caller. The larger readers are built on the smaller ones, ReadPair on ReadNumbers and
 * that on ReadFloat, so a rule changed in ReadFloat reaches them all.
 */
#include "LayoutValues.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace qm::detail {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Splits at spaces and commas.
std::vector<std::string_view> Words(std::string_view s) {
    // A run of separators counts as one, so "10,, 20" is two words. The words are views into s and
    // last only as long as its text.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (IsSpace(s[i]) || s[i] == ',')) ++i;
        const std::size_t b = i;
        while (i < s.size() && !IsSpace(s[i]) && s[i] != ',') ++i;
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

} // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char can hold, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

std::optional<float> ReadFloat(std::string_view s) {
    s = Trim(s);
    // from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    float v = 0.f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Stopping short of the end refuses "12px"; isfinite refuses "inf" and "nan", which from_chars
    // would accept.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> ReadInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "1.5" stops at the point and is refused, as is a number too large for int.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::vector<float>> ReadNumbers(std::string_view s, std::size_t n) {
    const auto words = Words(s);
    if (words.size() != n) return std::nullopt;
    std::vector<float> out;
    for (std::string_view w : words) {
        auto v = ReadFloat(w);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::optional<glm::vec2> ReadPair(std::string_view s) {
    const auto words = Words(s);
    if (words.size() == 1) {
        // One number serves both axes: "8" reads as (8, 8).
        if (auto v = ReadFloat(words[0])) return glm::vec2(*v);
        return std::nullopt;
    }
    auto v = ReadNumbers(s, 2);
    if (!v) return std::nullopt;
    return glm::vec2((*v)[0], (*v)[1]);
}

std::optional<bool> ReadBool(std::string_view s) {
    s = Trim(s);
    for (std::string_view yes : {"true", "yes", "on", "1"}) {
        if (SameWord(s, yes)) return true;
    }
    for (std::string_view no : {"false", "no", "off", "0"}) {
        if (SameWord(s, no)) return false;
    }
    return std::nullopt;
}

// Text without brackets is a name with no arguments. On false, name and args may already be partly
// filled, so ignore them.
bool ReadCall(std::string_view s, std::string& name, std::vector<std::string>& args) {
    s = Trim(s);
    args.clear();
    const std::size_t open = s.find('(');
    if (open == std::string_view::npos) {
        if (s.find(')') != std::string_view::npos) return false;
        name = std::string(s);
        return true;
    }
    if (s.back() != ')') return false;
    name = std::string(Trim(s.substr(0, open)));
    const std::string_view inner = s.substr(open + 1, s.size() - open - 2);
    // Only commas at depth 0 split, so "A(B(1, 2), 3)" gives the arguments "B(1, 2)" and "3".
    int depth = 0;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= inner.size(); ++i) {
        // An imagined comma after the end closes the last argument through the same branch as the
        // others.
        const char c = i < inner.size() ? inner[i] : ',';
        if (c == '(') ++depth;
        else if (c == ')' && --depth < 0) return false;
        else if (c == ',' && depth == 0) {
            const std::string_view arg = Trim(inner.substr(begin, i - begin));
            // An empty argument is allowed only when the brackets hold nothing: "A()" passes with
            // no arguments, while "A(1,)" and "A(1,,2)" fail.
            if (arg.empty() && !(args.empty() && i == inner.size() && Trim(inner).empty())) return false;
            if (!arg.empty()) args.emplace_back(arg);
            begin = i + 1;
        }
    }
    // "A((1)" ends at depth 1 and is refused.
    return depth == 0;
}

std::optional<Color> ReadPlainColor(std::string_view s) {
    s = Trim(s);
    std::string name;
    std::vector<std::string> args;
    if (s.find('(') != std::string_view::npos) {
        if (!ReadCall(s, name, args)) return std::nullopt;
        const bool rgba = SameWord(name, "rgba");
        if (!(rgba || SameWord(name, "rgb")) || args.size() != (rgba ? 4u : 3u)) return std::nullopt;
        // Alpha starts at 1, so rgb, which fills three channels, gives an opaque colour.
        float ch[4] = {1.f, 1.f, 1.f, 1.f};
        for (std::size_t i = 0; i < args.size(); ++i) {
            auto v = ReadFloat(args[i]);
            if (!v || *v < 0.f || *v > 1.f) return std::nullopt;
            ch[i] = *v;
        }
        return Color(ch[0], ch[1], ch[2], ch[3]);
    }
    // Color::Parse gets a C string, so an embedded null would hide the rest of the text from it.
    if (s.empty() || s.size() > 32 || s.find('\0') != std::string_view::npos) return std::nullopt;
    if (s.front() == '#') {
        if (s.size() != 7 && s.size() != 9) return std::nullopt;
        for (char c : s.substr(1)) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        }
    }
    std::string lower(s);
    // Lower case makes "Red" and "RED" the same to Color::Parse.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Color out;
    if (!Color::Parse(lower.c_str(), out)) return std::nullopt;
    return out;
}

} // namespace qm::detail
