#pragma once
// Text resources by name ("GameFile", "levels/mode0"), read from the content folder as
// <root>/<name>.xml. Tests may put a text in place of a file.

#include <optional>
#include <string>
#include <string_view>

namespace qm {

class Resources {
public:
    /// Sets the content folder. Until set: $QM_CONTENT_DIR, else a "content" folder found
    /// next to or above the running binary.
    static void SetRoot(std::string root);
    /// The content folder in use (may be empty when none was found).
    static std::string Root();
    /// The file a resource name maps to.
    static std::string PathOf(std::string_view name);
    /// Serves text for a name instead of its file (tests); an empty optional removes it.
    static void Override(std::string name, std::optional<std::string> text);
    /// Removes every override.
    static void ClearOverrides();
    /// The text of a resource, or nothing when it cannot be read (logged by the caller).
    static std::optional<std::string> LoadText(std::string_view name);
};

} // namespace qm
