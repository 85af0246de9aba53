#pragma once
// Reads the game's tutorial data (resource "tutorials"): the lessons of the first missions
// with the HUD controls they light, and the menu's guided visits with their steps. Paths
// name layout elements; the scene builders look them up.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct TutorialFile {
    /// A mission that carries a lesson.
    struct Lesson {
        int part = 1;       ///< 1: aim and fire; 2: aim, heat view, zoom and fire
        int mode = 0;       ///< the game mode
        int level = 0;      ///< the level index within the mode
        std::string banner; ///< the banner's words
    };
    /// A HUD control the lessons light.
    struct Control {
        std::string field;   ///< the lesson's field it fills ("Aim", "fireButton", ...)
        std::string element; ///< the control's element in the HUD layout
        std::string effect;  ///< its glow (empty: none)
        std::string hint;    ///< the note beside it (empty: none)
    };
    /// One step of a menu tutorial.
    struct Step {
        std::string name, panel, button, hint, disable;
        std::string side = "right"; ///< where the note sits: left, right, above, below
        float next = 0.3f;          ///< seconds before the next step
        bool scroller = false;
        bool single = false;
    };
    /// One menu tutorial.
    struct Menu {
        std::string name;
        int level = 0; ///< the stored level it runs at
        int price = 0; ///< cash its purchase needs
        std::vector<Step> steps;
    };

    std::vector<Lesson> lessons;
    std::vector<Control> controls;
    std::vector<Menu> menus;

    /// The fields a lesson control may fill.
    static bool KnownField(std::string_view field);
    /// The lesson part of a mission, 0 when it carries none.
    int LessonPart(int mode, int level) const;
    /// The lesson of a mission, or nullptr.
    const Lesson* LessonOf(int mode, int level) const;

    /// Reads the resource "tutorials"; nothing, with error set, when it is missing or malformed.
    static std::optional<TutorialFile> Read(std::string* error = nullptr);
    /// Reads the data from a text; every fault names the element and the value.
    static std::optional<TutorialFile> ReadText(std::string_view xml, std::string* error = nullptr);
};

} // namespace qm
