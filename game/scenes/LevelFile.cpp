/*
 * Turns the XML of a mode into level records and gives back either the whole list or nothing,
 * stopping at the first fault. Read fetches the text and puts the resource name before any
 * message; ReadText walks the Level elements and their Player and Animal children. A Reader checks
 * the numeric attributes, and its message is what ReadText passes on. Attributes that may be
 * missing leave the record's own default in place.
 */
#include "LevelFile.h"

#include <climits>
#include <cmath>
#include <iterator>

#include <pugixml.hpp>

#include <game/data/CardType.h>
#include <game/data/NumberText.h>
#include <game/data/Resources.h>
#include <game/mission/BodyPart.h>
#include <game/mission/EnemyAlert.h>
#include <game/mission/OnTraget.h>

namespace qm {

namespace {

// Positions beyond this are no map's; physics and navigation lose precision long before.
constexpr float kMaxCoordinate = 100000.f;

// Reads attributes of one element; every message names the element's path and the value.
struct Reader {
    // Set when a check fails and not cleared afterwards; ReadText gives up at the first failure,
    // so it holds that one message.
    std::string error;

    // Returns false so that a check can set the message and fail in one statement. For type="x" on
    // the first animal of the third level the message is: Level[2]/Animal[0]/@type: 'x' is not an
    // integer.
    bool Refuse(const std::string& path, const char* name, const pugi::xml_attribute& a, const std::string& why) {
        error = path + "/@" + name + ": '" + std::string(NumberText::Trim(a.value())) + "' " + why;
        return false;
    }
    // Writes out only after the value has parsed and passed the range test. A missing optional
    // attribute succeeds and leaves out alone, so a level without LevelXp keeps the record's 50; a
    // missing required one fails.
    bool Int(const pugi::xml_node& n, const std::string& path, const char* name, int& out, bool required = true,
             int lo = INT_MIN, int hi = INT_MAX) {
        pugi::xml_attribute a = n.attribute(name);
        if (!a) {
            if (required) error = path + " lacks '" + name + "'";
            return !required;
        }
        int v = 0;
        if (!NumberText::Int(a.value(), v)) return Refuse(path, name, a, "is not an integer");
        if (v < lo || v > hi)
            return Refuse(path, name, a, "is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        out = v;
        return true;
    }
    // Yaw and pitch are read through this too, with the same default limit as the coordinates. A
    // missing attribute leaves out at the value it came in with, which is 0 for a fresh record.
    bool Float(const pugi::xml_node& n, const std::string& path, const char* name, float& out,
               float limit = kMaxCoordinate) {
        pugi::xml_attribute a = n.attribute(name);
        if (!a) return true; // a missing coordinate is 0
        float v = 0;
        if (!NumberText::Float(a.value(), v)) return Refuse(path, name, a, "is not a number");
        if (std::fabs(v) > limit) return Refuse(path, name, a, "is outside -" + std::to_string(int(limit)) + ".." +
                                                                  std::to_string(int(limit)));
        out = v;
        return true;
    }
    // Accepts 0 or 1 and refuses other numbers. The present value seeds v, so a missing attribute
    // gives back the flag's default.
    bool Bool(const pugi::xml_node& n, const std::string& path, const char* name, bool& out) {
        int v = out ? 1 : 0;
        if (!Int(n, path, name, v, false, 0, 1)) return false;
        out = v == 1;
        return true;
    }
    bool Point(const pugi::xml_node& n, const std::string& path, glm::vec3& out) {
        return Float(n, path, "x", out.x) && Float(n, path, "y", out.y) && Float(n, path, "z", out.z);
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
    // The parser writes into a local text even when the caller passed no error, and the resource
    // name goes in front, as in: levels/mode1: Level[0]: no Player.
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
    // The parser works on its own copy of the buffer, so xml has to stay valid just for this call.
    if (auto parsed = doc.load_buffer(xml.data(), xml.size()); !parsed)
        return fail(std::string("malformed XML: ") + parsed.description());
    pugi::xml_node root = doc.child("Levels");
    if (!root) return fail("root element is not 'Levels'");

    // These enumerators are the highest values accepted from a file. A value added to an enum
    // after its bound is refused until the bound here is moved.
    constexpr int kLastCard = static_cast<int>(CardType::Moose);
    constexpr int kLastAlert = static_cast<int>(EnemyAlert::OnTargetDeath);
    constexpr int kLastPart = static_cast<int>(BodyPart::Lungs);
    constexpr int kLastTrigger = static_cast<int>(OnTraget::GameStart);

    std::vector<LevelRecord> out;
    Reader r;
    for (const pugi::xml_node& ln : root.children("Level")) {
        LevelRecord L;
        // The index is taken before the record is stored, so it counts from 0 and agrees with the
        // number in the error path: Level[2] is the third Level element.
        L.Index = static_cast<int>(out.size());
        const std::string lp = "Level[" + std::to_string(out.size()) + "]";
        // The chain stops at the first attribute that fails, so r.error names that one. Ground and
        // Card are required; the rewards and the time limit fall back to the record's defaults.
        if (!r.Int(ln, lp, "Ground", L.Ground) || !r.Int(ln, lp, "Card", L.Card, true, 0, kLastCard) ||
            !r.Int(ln, lp, "LevelXp", L.LevelXp, false, 0, kMaxReward) ||
            !r.Int(ln, lp, "CashReward", L.CashReward, false, 0, kMaxReward) ||
            !r.Int(ln, lp, "LevelTime", L.LevelTime, false, 0))
            return fail(r.error);
        // A missing Title or Description reads as an empty text and is no error.
        L.Title = ln.attribute("Title").value();
        L.Description = ln.child_value("Description");
        pugi::xml_node pn = ln.child("Player");
        if (!pn) return fail(lp + ": no Player");
        const std::string pp = lp + "/Player";
        if (!r.Point(pn, pp, L.playerPosition) || !r.Float(pn, pp, "yaw", L.playerYaw) ||
            !r.Float(pn, pp, "pitch", L.playerPitch))
            return fail(r.error);
        // Counted before a single animal is read, so an oversized level is refused without
        // building its records: 64 animals pass, 65 do not.
        const auto markers = ln.children("Animal");
        const auto count = std::distance(markers.begin(), markers.end());
        if (count > kMaxAnimals)
            return fail(lp + ": " + std::to_string(count) + " animals, more than the " + std::to_string(kMaxAnimals) +
                        " a level may hold");
        for (const pugi::xml_node& an : ln.children("Animal")) {
            AnimalRecord a;
            // The number of animals already stored is also this one's position, because a faulty
            // animal ends the reading.
            const std::string ap = lp + "/Animal[" + std::to_string(L.animals.size()) + "]";
            if (!r.Int(an, ap, "type", a.type, true, 0, kLastCard) ||
                !r.Int(an, ap, "AlertType", a.AlertType, false, 0, kLastAlert) ||
                !r.Int(an, ap, "HitCondition", a.HitCondition, false, 0, kLastPart) ||
                !r.Int(an, ap, "MoveOnTarget", a.MoveOnTarget, false, 0, kLastTrigger) ||
                !r.Bool(an, ap, "IsTarget", a.IsTarget) || !r.Bool(an, ap, "IsRandomMove", a.IsRandomMove) ||
                !r.Bool(an, ap, "IsAttackPlayer", a.IsAttackPlayer) || !r.Bool(an, ap, "IsExtraEnemy", a.IsExtraEnemy))
                return fail(r.error);
            pugi::xml_node pose = an.child("Pose");
            if (!pose) return fail(ap + ": an Animal has no Pose");
            if (!r.Point(pose, ap + "/Pose", a.position) || !r.Float(pose, ap + "/Pose", "yaw", a.yaw))
                return fail(r.error);
            // The start falls back to the pose. A Start element overwrites just the coordinates it
            // gives: with a pose of (10, 2, 5), a Start holding only x="20" yields (20, 2, 5).
            a.start = a.position;
            if (pugi::xml_node s = an.child("Start"); s && !r.Point(s, ap + "/Start", a.start)) return fail(r.error);
            // Without an Escape element the null node has no children, so the loop does not run
            // and the route stays empty.
            for (const pugi::xml_node& p : an.child("Escape").children("Point")) {
                glm::vec3 v{0.f};
                if (!r.Point(p, ap + "/Escape/Point[" + std::to_string(a.escape.size()) + "]", v)) return fail(r.error);
                a.escape.push_back(v);
            }
            L.animals.push_back(std::move(a));
        }
        out.push_back(std::move(L));
    }
    // A Levels element without a Level gives an empty list, which counts as success; the caller
    // decides whether that will do.
    return out;
}

} // namespace qm
