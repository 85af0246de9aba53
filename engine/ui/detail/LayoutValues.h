#pragma once
// Reading the values of layout attributes: numbers, pairs, switches, words, colours and
// bracketed argument lists. Every reader refuses what it cannot read whole (no NaN, no
// infinity, no trailing characters) and never throws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/render/Color.h>

namespace qm::detail {

/// The text without spaces, tabs and line breaks at either end.
std::string_view Trim(std::string_view s);
/// Equal ignoring ASCII case.
bool SameWord(std::string_view a, std::string_view b);
/// A finite number ("12", "-0.5", "1e3").
std::optional<float> ReadFloat(std::string_view s);
/// A whole number in int's range.
std::optional<int> ReadInt(std::string_view s);
/// One or two numbers separated by spaces or a comma; one number fills both.
std::optional<glm::vec2> ReadPair(std::string_view s);
/// Exactly n numbers separated by spaces or commas.
std::optional<std::vector<float>> ReadNumbers(std::string_view s, std::size_t n);
/// true/false, yes/no, on/off, 1/0.
std::optional<bool> ReadBool(std::string_view s);
/// "Name(a, b)" into the name and its trimmed arguments (commas inside inner brackets do not
/// split); a plain "Name" has no arguments. False when the brackets do not close.
bool ReadCall(std::string_view s, std::string& name, std::vector<std::string>& args);
/// A colour without names of a palette: "#RRGGBB", "#RRGGBBAA", "rgb(r, g, b)" or
/// "rgba(r, g, b, a)" with channels 0..1, or a colour word (white, black, clear, ...).
std::optional<Color> ReadPlainColor(std::string_view s);

} // namespace qm::detail
