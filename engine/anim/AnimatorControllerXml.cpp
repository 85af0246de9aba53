// AnimatorController::FromXml: controllers written as data.
#include <cstring>

#include <pugixml.hpp>

#include <engine/core/Log.h>

#include "AnimatorController.h"

namespace qm {

namespace {

// Always returns false, so a reader can log the reason and give up in one return statement.
bool Fail(const std::string& why) {
    Log::Error("animator controller file: " + why);
    return false;
}

// The match is exact and case-sensitive, and `t` is left untouched on failure. An absent attribute
// reads as empty text, matches no entry and so is reported as an unknown type.
bool ParseType(const char* s, AnimatorParameterType& t) {
    static const std::pair<const char*, AnimatorParameterType> types[] = {
        {"Float", AnimatorParameterType::Float}, {"Int", AnimatorParameterType::Int},
        {"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}};
    for (auto& [name, v] : types) {
        if (std::strcmp(name, s) == 0) {
            t = v;
            return true;
        }
    }
    return false;
}

bool ParseMode(const char* s, AnimatorConditionMode& m) {
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    for (auto& [name, v] : modes) {
        if (std::strcmp(name, s) == 0) {
            m = v;
            return true;
        }
    }
    return false;
}

// Fills in a transition already stored in `c`; `t` refers into its vector, so nothing may be added
// to `c`'s transitions until this returns. The duration was set by the call that added it.
bool ReadTransition(const pugi::xml_node& node, AnimatorController& c, AnimatorTransition& t) {
    // Called only when the attribute exists, because ExitTime also sets hasExitTime; an absent
    // attribute must not switch the time gate on.
    if (auto a = node.attribute("exitTime")) t.ExitTime(a.as_float());
    t.CanTransitionToSelf(node.attribute("canTransitionToSelf").as_bool(false));
    for (pugi::xml_node cond : node.children("Condition")) {
        AnimatorConditionMode mode;
        if (!ParseMode(cond.attribute("mode").as_string(), mode)) {
            return Fail(std::string("unknown condition mode '") + cond.attribute("mode").as_string() + "'");
        }
        std::string param = cond.attribute("parameter").as_string();
        // When() stores the name without looking it up, so a misspelt parameter has to be caught
        // here.
        if (c.FindParameter(param) < 0) return Fail("condition on unknown parameter '" + param + "'");
        t.When(mode, param, cond.attribute("threshold").as_float(0.f));
    }
    return true;
}

// Reads parameters, then states, then whatever refers to them by name, so elements may stand in
// any order in the file. The first error stops it and leaves `c` half filled; the caller must then
// discard it.
bool Read(const pugi::xml_node& root, const AnimatorController::ClipLibrary& clips, AnimatorController& c) {
    for (pugi::xml_node p : root.children("Parameter")) {
        AnimatorParameterType type;
        if (!ParseType(p.attribute("type").as_string(), type)) {
            return Fail(std::string("unknown parameter type '") + p.attribute("type").as_string() + "'");
        }
        std::string name = p.attribute("name").as_string();
        if (name.empty()) return Fail("a parameter without a name");
        // The default is read as a number for each type, so a Bool that starts true is written as
        // 1; the word "true" would read as 0.
        c.AddParameter(name, type, p.attribute("default").as_float(0.f));
    }
    for (pugi::xml_node s : root.children("State")) {
        std::string name = s.attribute("name").as_string();
        // Twins are refused because FindState would only ever find the first of them.
        if (name.empty() || c.FindState(name) >= 0) return Fail("a state without a name or named twice: '" + name + "'");
        std::shared_ptr<AnimationClip> clip;
        // No clip attribute leaves the pointer empty, which is a valid waiting state; an attribute
        // naming a clip outside the library is an error.
        if (auto a = s.attribute("clip")) {
            auto it = clips.find(std::string_view(a.as_string()));
            if (it == clips.end()) return Fail(std::string("state '") + name + "' names unknown clip '" + a.as_string() + "'");
            clip = it->second;
        }
        c.AddState(name, clip, s.attribute("speed").as_float(1.f));
    }
    // The default index starts at 0, so at least one state must exist for it to point at.
    if (c.states().empty()) return Fail("no states");
    // SetDefaultState logs its own error, hence the plain false. Without the attribute the first
    // state stays the default.
    if (auto d = root.attribute("default"); d && !c.SetDefaultState(d.as_string())) return false;
    for (pugi::xml_node t : root.children("Transition")) {
        std::string from = t.attribute("from").as_string(), to = t.attribute("to").as_string();
        // Checked before adding, since AddTransition would only log and return its dummy, and
        // loading would carry on without the transition.
        if (c.FindState(from) < 0 || c.FindState(to) < 0) return Fail("transition '" + from + "' -> '" + to + "' names an unknown state");
        if (!ReadTransition(t, c, c.AddTransition(from, to, t.attribute("duration").as_float(0.25f)))) return false;
    }
    // These are appended after all the state-to-state transitions, wherever they stand in the
    // file.
    for (pugi::xml_node t : root.children("AnyStateTransition")) {
        std::string to = t.attribute("to").as_string();
        if (c.FindState(to) < 0) return Fail("any-state transition to unknown state '" + to + "'");
        if (!ReadTransition(t, c, c.AddAnyStateTransition(to, t.attribute("duration").as_float(0.25f)))) return false;
    }
    return true;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromXml(std::string_view xml, const ClipLibrary& clips) {
    pugi::xml_document doc;
    // The parser works on its own copy of the given length, so `xml` needs no terminating null.
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        Fail(std::string("not readable XML: ") + res.description());
        return nullptr;
    }
    pugi::xml_node root = doc.child("AnimatorController");
    if (!root) {
        Fail("no <AnimatorController> element");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    if (!Read(root, clips, *c)) return nullptr;
    return c;
}

} // namespace qm
