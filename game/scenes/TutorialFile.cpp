/*
 * Parses the tutorial XML into lessons, controls and menu visits, checking each value as it is
 * read. ReadText loads the document and runs Parser over the gameplay branch and then the menu
 * branch; the first fault stops the work, and its message is the one the caller gets. Results are
 * collected in a local TutorialFile that is returned only on full success, so a caller never sees
 * a half-read one. Read does the same for the stored resource.
 */
#include "TutorialFile.h"

#include <array>

#include <pugixml.hpp>

#include <game/data/NumberText.h>
#include <game/data/Resources.h>

namespace qm {

namespace {

// KnownField accepts exactly these names, with case significant; a control naming another field
// makes the whole read fail.
constexpr std::array kFields = {"Aim", "fireButton", "InfraredButton", "ZoomSlider", "touch", "pauseButton", "LeftButton", "RightButton"};
constexpr std::array kSides = {"left", "right", "above", "below"};
// The longest pause a step may ask for, seconds; more would read as a frozen menu.
constexpr float kMaxPause = 10.f;

// Holds the message of the first fault. Its readers return false on failure, and callers chain
// them with || so that nothing after a fault is read and the message is not overwritten.
struct Parser {
    std::string error;

    // Returns false in every case, so a reader can record the fault and leave in one statement.
    bool Fail(const std::string& where, const std::string& why) {
        error = "tutorials.xml: " + where + ": " + why;
        return false;
    }
    // A missing or blank attribute is a fault only when required; otherwise out is left untouched,
    // which is how a step without a side keeps "right". Surrounding blanks are trimmed from what
    // is stored.
    bool Text(const pugi::xml_node& n, const std::string& where, const char* name, std::string& out, bool required) {
        const pugi::xml_attribute a = n.attribute(name);
        if (!a || NumberText::Trim(a.value()).empty()) return required ? Fail(where, std::string("lacks '") + name + "'") : true;
        out = std::string(NumberText::Trim(a.value()));
        return true;
    }
    // The attribute must be present, and both limits are inclusive. The value is written to out
    // only after it passes, so a rejected one leaves out as it was.
    bool Int(const pugi::xml_node& n, const std::string& where, const char* name, int& out, int lo, int hi) {
        const pugi::xml_attribute a = n.attribute(name);
        if (!a) return Fail(where, std::string("lacks '") + name + "'");
        int v = 0;
        if (!NumberText::Int(a.value(), v) || v < lo || v > hi)
            return Fail(where, std::string("'") + name + "' wants a whole number in " + std::to_string(lo) + ".." +
                                   std::to_string(hi) + ", not '" + a.value() + "'");
        out = v;
        return true;
    }
    // An absent flag keeps the field's default, but a present one must be 0 or 1 after trimming; a
    // blank one is a fault.
    bool Flag(const pugi::xml_node& n, const std::string& where, const char* name, bool& out) {
        const pugi::xml_attribute a = n.attribute(name);
        if (!a) return true;
        const std::string_view v = NumberText::Trim(a.value());
        if (v != "0" && v != "1") return Fail(where, std::string("'") + name + "' wants 0 or 1, not '" + a.value() + "'");
        out = v == "1";
        return true;
    }

    bool Gameplay(const pugi::xml_node& root, TutorialFile& out) {
        int i = 0;
        for (pugi::xml_node n : root.children("lesson")) {
            // Positions in messages count from 1 within each element kind, so the first control is
            // "control 1" however many lessons precede it.
            const std::string where = "lesson " + std::to_string(++i);
            TutorialFile::Lesson l;
            if (!Int(n, where, "part", l.part, 1, 2) || !Int(n, where, "mode", l.mode, 0, 1000) ||
                !Int(n, where, "level", l.level, 0, 1000) || !Text(n, where, "banner", l.banner, false))
                return false;
            // The new lesson is not in the list yet, so this finds only earlier ones. Refusing
            // duplicates keeps LessonOf unambiguous, as it returns the first match.
            if (out.LessonOf(l.mode, l.level)) return Fail(where, "a second lesson for that mission");
            out.lessons.push_back(std::move(l));
        }
        i = 0;
        for (pugi::xml_node n : root.children("control")) {
            const std::string where = "control " + std::to_string(++i);
            TutorialFile::Control c;
            if (!Text(n, where, "field", c.field, true) || !Text(n, where, "element", c.element, true) ||
                !Text(n, where, "effect", c.effect, false) || !Text(n, where, "hint", c.hint, false))
                return false;
            if (!TutorialFile::KnownField(c.field)) return Fail(where, "no lesson lights a control '" + c.field + "'");
            out.controls.push_back(std::move(c));
        }
        return true;
    }

    bool Menu(const pugi::xml_node& root, TutorialFile& out) {
        int i = 0;
        for (pugi::xml_node n : root.children("tutorial")) {
            const std::string where = "tutorial " + std::to_string(++i);
            TutorialFile::Menu m;
            if (!Text(n, where, "name", m.name, true) || !Int(n, where, "level", m.level, 0, 1'000'000) ||
                !Int(n, where, "price", m.price, 0, 1'000'000))
                return false;
            int j = 0;
            for (pugi::xml_node sn : n.children("step")) {
                const std::string at = where + ", step " + std::to_string(++j);
                TutorialFile::Step s;
                if (!Text(sn, at, "name", s.name, true) || !Text(sn, at, "panel", s.panel, true) ||
                    !Text(sn, at, "button", s.button, true) || !Text(sn, at, "hint", s.hint, false) ||
                    !Text(sn, at, "disable", s.disable, false) || !Text(sn, at, "side", s.side, false) ||
                    !Flag(sn, at, "scroller", s.scroller) || !Flag(sn, at, "single", s.single))
                    return false;
                // An omitted side passes, because the default "right" is in kSides; the comparison
                // is on the text and is case-sensitive.
                bool side = false;
                for (const char* k : kSides) side = side || s.side == k;
                if (!side) return Fail(at, "'side' wants left, right, above or below, not '" + s.side + "'");
                if (const pugi::xml_attribute a = sn.attribute("next")) {
                    // The range test is written as a negation so that a NaN, which fails both
                    // comparisons, is rejected too. Zero and kMaxPause themselves are accepted.
                    if (!NumberText::Float(a.value(), s.next) || !(s.next >= 0.f && s.next <= kMaxPause))
                        return Fail(at, "'next' wants seconds in 0.." + std::to_string(int(kMaxPause)) + ", not '" + a.value() + "'");
                }
                m.steps.push_back(std::move(s));
            }
            out.menus.push_back(std::move(m));
        }
        return true;
    }
};

} // namespace

bool TutorialFile::KnownField(std::string_view field) {
    for (const char* f : kFields) {
        if (field == f) return true;
    }
    return false;
}

// The pointer refers to an element of lessons, so it is valid only until that vector is changed or
// destroyed.
const TutorialFile::Lesson* TutorialFile::LessonOf(int mode, int level) const {
    for (const Lesson& l : lessons) {
        if (l.mode == mode && l.level == level) return &l;
    }
    return nullptr;
}

int TutorialFile::LessonPart(int mode, int level) const {
    const Lesson* l = LessonOf(mode, level);
    // Zero cannot be confused with a parsed part, since the parser admits only 1 and 2.
    return l ? l->part : 0;
}

std::optional<TutorialFile> TutorialFile::Read(std::string* error) {
    auto text = Resources::LoadText("tutorials");
    if (!text) {
        if (error) *error = "tutorials.xml: cannot be read (" + Resources::PathOf("tutorials") + ")";
        return std::nullopt;
    }
    return ReadText(*text, error);
}

std::optional<TutorialFile> TutorialFile::ReadText(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    Parser p;
    TutorialFile out;
    const pugi::xml_node root = doc.child("tutorials");
    bool ok = false;
    // A syntax fault is reported with its offset in the text, before the root element is looked
    // at. A root without a gameplay or menu branch is accepted: an absent node has no children, so
    // the matching lists stay empty.
    if (!r) p.Fail("offset " + std::to_string(r.offset), r.description());
    else if (!root) p.Fail("root", "is not <tutorials>");
    else ok = p.Gameplay(root.child("gameplay"), out) && p.Menu(root.child("menu"), out);
    if (!ok) {
        if (error) *error = p.error;
        return std::nullopt;
    }
    return out;
}

} // namespace qm
