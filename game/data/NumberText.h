#pragma once
// Numbers in the game's data files: integers in decimal, floats with "." whatever the
// locale. Surrounding blanks and a leading "+" are allowed; anything else, a value outside
// the type's range, NaN and infinities are refused, so a reader never stores a number the
// text did not say.

#include <string>
#include <string_view>

namespace qm {

class NumberText {
public:
    /// Parses a whole text as a 32-bit integer; false (out untouched) when it is not one.
    static bool Int(std::string_view text, int& out);
    /// Parses a whole text as a finite float; false (out untouched) when it is not one.
    static bool Float(std::string_view text, float& out);
    /// A float in its shortest decimal form: "5" for 5.0, "2.5" for 2.5 (the way counts and
    /// stat values are shown).
    static std::string Shortest(float v);
    /// An integer with at least two digits ("02", "-3" as "-3"), as every count label prints.
    static std::string TwoDigits(int v);
    /// The text without surrounding blanks, for messages.
    static std::string_view Trim(std::string_view text);
};

} // namespace qm
