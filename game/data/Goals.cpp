/*
 * Turns the XML text of the achievement and statistic lists into one Goals value, or into one
 * error message. Parse walks the root's children in document order; ReadCommon fills the
 * attributes both kinds share, and the achievement branch then reads its two numbers. The first
 * fault ends the parse, so a caller gets both lists complete or nothing. Messages name an element
 * by its zero-based place in its own list.
 */
#include "Goals.h"

#include <cctype>
#include <charconv>
#include <set>

#include <pugixml.hpp>

#include "CardType.h"
#include "StoredRange.h"

namespace qm {

namespace {

// The index whose CardTypeName is exactly this text, case included; that index is the CardType
// value an item stores.
std::optional<int> SpeciesOf(std::string_view name) {
    for (int i = 0; i < kCardTypeCount; ++i)
        if (CardTypeName(i) == name) return i;
    return std::nullopt;
}

// A missing attribute reads as empty text and fails, which makes max and reward required.
// from_chars takes neither blanks nor a plus sign, and the end check refuses leftovers: "10x"
// stops at the x and fails.
bool ReadInt(const pugi::xml_node& n, const char* attr, int& out) {
    const std::string_view text = n.attribute(attr).as_string();
    if (text.empty()) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// The fields both kinds share; false with why on a fault.
template <typename Item> bool ReadCommon(const pugi::xml_node& n, Item& item, std::set<std::string>& ids, std::string& why) {
    // The id is stored before it is checked, so that Parse can quote a bad one in its message.
    item.id = n.attribute("id").as_string();
    item.Title = n.attribute("title").as_string();
    item.Detail = n.attribute("detail").as_string();
    item.Icon = n.attribute("icon").as_string();
    if (!Goals::IsValidId(item.id)) {
        why = "id '" + item.id + "' is not 1..64 letters, digits and '_'";
        return false;
    }
    // insert gives false in second when the id is already present. Parse passes a separate set for
    // each list, so an achievement and a statistic may share an id.
    if (!ids.insert(item.id).second) {
        why = "id '" + item.id + "' is used twice";
        return false;
    }
    if (item.Title.empty()) {
        why = "has no title";
        return false;
    }
    const std::string typeName = n.attribute("type").as_string();
    const auto type = RecordTypeOf(typeName);
    if (!type) {
        why = "type '" + typeName + "' is not a kind of record";
        return false;
    }
    item.type = *type;
    const pugi::xml_attribute species = n.attribute("species");
    // SpeciesKill needs a known species; a missing attribute arrives as empty text and is looked
    // up like any other name. For the other kinds the attribute's mere presence is a fault.
    if (item.type == RecordType::SpeciesKill) {
        const auto s = SpeciesOf(species.as_string());
        if (!s) {
            why = "species '" + std::string(species.as_string()) + "' is not a species";
            return false;
        }
        item.species = *s;
    } else if (species) {
        why = "names a species, which only a SpeciesKill record counts";
        return false;
    }
    return true;
}

} // namespace

bool Goals::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    // isalnum is defined only for unsigned char values and EOF, so a negative char, such as a
    // UTF-8 byte, must be cast first.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::optional<Goals> Goals::Parse(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("Goals.xml: malformed XML at byte ") + std::to_string(parsed.offset) + ": " + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Goals") {
        error = std::string("Goals.xml: root element is '") + root.name() + "', expected 'Goals'";
        return std::nullopt;
    }
    Goals out;
    std::set<std::string> achievementIds, statisticIds;
    for (const pugi::xml_node& n : root.children()) {
        // Text between the elements is passed over, whereas an element of an unknown name is a
        // fault below.
        if (n.type() != pugi::node_element) continue;
        const std::string_view kind = n.name();
        std::string why;
        if (kind == "Achievement") {
            Achievement::Item item;
            if (ReadCommon(n, item, achievementIds, why)) {
                // The number must parse before its range is tested, and reward is read only once
                // max is good, so why holds the first fault. With max 0 the parse succeeds, the "<
                // 1" test sets why and reward is left alone. A reward of 0 is accepted.
                if (!ReadInt(n, "max", item.MaxCount) || item.MaxCount < 1 || item.MaxCount > kMaxStoredAmount)
                    why = "max '" + std::string(n.attribute("max").as_string()) + "' is not a count of 1 or more";
                else if (!ReadInt(n, "reward", item.reward) || item.reward < 0 || item.reward > kMaxStoredAmount)
                    why = "reward '" + std::string(n.attribute("reward").as_string()) + "' is not an amount of gold";
            }
            // why doubles as the failure flag: ReadCommon sets it on every false return, and so do
            // the two number checks.
            if (!why.empty()) {
                error = "Goals.xml: achievement " + std::to_string(out.achievements.size()) + " '" + item.id + "': " + why;
                return std::nullopt;
            }
            out.achievements.push_back(std::move(item));
        } else if (kind == "Statistic") {
            Statistic::Item item;
            if (!ReadCommon(n, item, statisticIds, why)) {
                error = "Goals.xml: statistic " + std::to_string(out.statistics.size()) + " '" + item.id + "': " + why;
                return std::nullopt;
            }
            out.statistics.push_back(std::move(item));
        } else {
            error = "Goals.xml: unknown element '" + std::string(kind) + "'";
            return std::nullopt;
        }
    }
    return out;
}

} // namespace qm
