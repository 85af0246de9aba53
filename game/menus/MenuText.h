#pragma once
// Small text helpers the menu's labels share.

#include <algorithm>
#include <cctype>
#include <string>

#include <engine/core/Object.h>
#include <engine/ui/Text.h>

namespace qm {

/// The text in capitals (ASCII), as the menu's headings show names.
inline std::string MenuUpper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

/// Sets the text of a label that may be unset or gone.
inline void MenuPut(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->SetText(s);
}

} // namespace qm
