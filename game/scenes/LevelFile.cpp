#include "LevelFile.h"

#include <cstdlib>

#include <pugixml.hpp>

#include <game/data/Resources.h>

namespace qm {

namespace {

struct Reader {
    std::string error;

    bool Int(const pugi::xml_node& n, const char* name, int& out, bool required = true) {
        pugi::xml_attribute a = n.attribute(name);
        if (!a) {
            if (required) error = std::string(n.name()) + " lacks '" + name + "'";
            return !required;
        }
        char* end = nullptr;
        const long v = std::strtol(a.value(), &end, 10);
        if (end == a.value() || *end) {
            error = std::string(n.name()) + "/@" + name + ": '" + a.value() + "' is not an integer";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    bool Float(const pugi::xml_node& n, const char* name, float& out) {
        pugi::xml_attribute a = n.attribute(name);
        if (!a) return true; // a missing coordinate is 0
        char* end = nullptr;
        // Level files are written with "." whatever the locale; strtof honours the C locale,
        // which the game never changes.
        const float v = std::strtof(a.value(), &end);
        if (end == a.value() || *end) {
            error = std::string(n.name()) + "/@" + name + ": '" + a.value() + "' is not a number";
            return false;
        }
        out = v;
        return true;
    }
    bool Bool(const pugi::xml_node& n, const char* name, bool& out) {
        int v = out ? 1 : 0;
        if (!Int(n, name, v, false)) return false;
        out = v == 1;
        return true;
    }
    bool Point(const pugi::xml_node& n, glm::vec3& out) {
        return Float(n, "x", out.x) && Float(n, "y", out.y) && Float(n, "z", out.z);
    }
};

} // namespace

std::string LevelFile::ResourceName(int mode) { return "levels/mode" + std::to_string(mode); }

std::optional<std::vector<LevelRecord>> LevelFile::Read(int mode, std::string* error) {
    const std::string name = ResourceName(mode);
    auto text = Resources::LoadText(name);
    if (!text) {
        if (error) *error = "cannot read " + Resources::PathOf(name);
        return std::nullopt;
    }
    std::string why;
    auto levels = ReadText(*text, &why);
    if (!levels && error) *error = name + ": " + why;
    return levels;
}

std::optional<std::vector<LevelRecord>> LevelFile::ReadText(std::string_view xml, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<LevelRecord>> {
        if (error) *error = why;
        return std::nullopt;
    };
    pugi::xml_document doc;
    if (auto parsed = doc.load_buffer(xml.data(), xml.size()); !parsed)
        return fail(std::string("malformed XML: ") + parsed.description());
    pugi::xml_node root = doc.child("Levels");
    if (!root) return fail("root element is not 'Levels'");

    std::vector<LevelRecord> out;
    Reader r;
    for (const pugi::xml_node& ln : root.children("Level")) {
        LevelRecord L;
        L.Index = static_cast<int>(out.size());
        const std::string where = "Level[" + std::to_string(out.size()) + "]: ";
        if (!r.Int(ln, "Ground", L.Ground) || !r.Int(ln, "Card", L.Card) || !r.Int(ln, "LevelXp", L.LevelXp, false) ||
            !r.Int(ln, "CashReward", L.CashReward, false) || !r.Int(ln, "LevelTime", L.LevelTime, false))
            return fail(where + r.error);
        L.Title = ln.attribute("Title").value();
        L.Description = ln.child_value("Description");
        pugi::xml_node pn = ln.child("Player");
        if (!pn) return fail(where + "no Player");
        if (!r.Point(pn, L.playerPosition) || !r.Float(pn, "yaw", L.playerYaw) || !r.Float(pn, "pitch", L.playerPitch))
            return fail(where + r.error);
        for (const pugi::xml_node& an : ln.children("Animal")) {
            AnimalRecord a;
            if (!r.Int(an, "type", a.type) || !r.Int(an, "AlertType", a.AlertType, false) ||
                !r.Int(an, "HitCondition", a.HitCondition, false) || !r.Int(an, "MoveOnTarget", a.MoveOnTarget, false) ||
                !r.Bool(an, "IsTarget", a.IsTarget) || !r.Bool(an, "IsRandomMove", a.IsRandomMove) ||
                !r.Bool(an, "IsAttackPlayer", a.IsAttackPlayer) || !r.Bool(an, "IsExtraEnemy", a.IsExtraEnemy))
                return fail(where + r.error);
            pugi::xml_node pose = an.child("Pose");
            if (!pose) return fail(where + "an Animal has no Pose");
            if (!r.Point(pose, a.position) || !r.Float(pose, "yaw", a.yaw)) return fail(where + r.error);
            a.start = a.position;
            if (pugi::xml_node s = an.child("Start"); s && !r.Point(s, a.start)) return fail(where + r.error);
            for (const pugi::xml_node& p : an.child("Escape").children("Point")) {
                glm::vec3 v{0.f};
                if (!r.Point(p, v)) return fail(where + r.error);
                a.escape.push_back(v);
            }
            L.animals.push_back(std::move(a));
        }
        out.push_back(std::move(L));
    }
    return out;
}

} // namespace qm
