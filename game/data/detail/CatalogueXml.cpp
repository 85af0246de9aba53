/*
 * Fills the catalogue structs from XML by means of tables. Each record type has a ReadRecord
 * overload with a static list of Fields, and ReadFields matches child elements to that list by
 * name. ListField calls ReadRecord for each item of a list, so reading recurses from Data down to
 * Level and WeaponUpgrade. The path grows with each step down, so an error names the exact
 * element. The first failure returns false through all the levels, leaving out partly filled.
 */
#include "CatalogueXml.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "../NumberText.h"

namespace qm::detail {

namespace {

// A string_view must not be built from a null pointer, so these three turn null into empty text,
// which the two number parsers then refuse.
std::string_view Trim(const char* text) { return NumberText::Trim(text ? text : ""); }
bool ParseInt(const char* text, int& out) { return NumberText::Int(text ? text : "", out); }
bool ParseFloat(const char* text, float& out) { return NumberText::Float(text ? text : "", out); }

// One field of a record: how to read it from the element with its name.
template <typename R> struct Field {
    // Only the pointer is kept, and the tables are static, so the text must live as long as the
    // program, as a string literal does.
    const char* name;
    // Takes the element, its path for messages, the record to fill and the error text; a reader
    // that returns false must have set the error.
    std::function<bool(const pugi::xml_node&, const std::string&, R&, std::string&)> read;
};

// The lambda captures the pointer to member, not a record, so one Field serves every R that is
// read. A refused text leaves the member as it was, because NumberText::Int writes only on
// success. A Price holding "12a" gives an error that ends in "/Price: '12a' is not an integer".
template <typename R> Field<R> IntField(const char* name, int R::*member) {
    return {name, [member](const pugi::xml_node& n, const std::string& path, R& r, std::string& error) {
                if (ParseInt(n.child_value(), r.*member)) return true;
                error = path + ": '" + std::string(Trim(n.child_value())) + "' is not an integer";
                return false;
            }};
}

// Works as IntField does for float members. Whole numbers are accepted too, while NaN, infinities
// and values outside float's range are refused by NumberText::Float.
template <typename R> Field<R> FloatField(const char* name, float R::*member) {
    return {name, [member](const pugi::xml_node& n, const std::string& path, R& r, std::string& error) {
                if (ParseFloat(n.child_value(), r.*member)) return true;
                error = path + ": '" + std::string(Trim(n.child_value())) + "' is not a number";
                return false;
            }};
}

// Cannot fail: the text is stored without trimming, and an element with no text gives an empty
// string.
template <typename R> Field<R> TextField(const char* name, std::string R::*member) {
    return {name, [member](const pugi::xml_node& n, const std::string&, R& r, std::string&) {
                r.*member = n.child_value();
                return true;
            }};
}

// Reads the child elements named "int" and passes over others. The values are appended, so a
// second element of the same name extends the list instead of replacing it. An element without
// children adds nothing and is no error.
template <typename R> Field<R> IntListField(const char* name, std::vector<int> R::*member) {
    return {name, [member](const pugi::xml_node& n, const std::string& path, R& r, std::string& error) {
                // Counts the "int" elements from 0, so a bad third value is reported as "/int[2]".
                int index = 0;
                for (const pugi::xml_node& e : n.children("int")) {
                    int v = 0;
                    if (!ParseInt(e.child_value(), v)) {
                        error = path + "/int[" + std::to_string(index) + "]: '" + std::string(Trim(e.child_value())) +
                                "' is not an integer";
                        return false;
                    }
                    (r.*member).push_back(v);
                    ++index;
                }
                return true;
            }};
}

// The type E selects the ReadRecord overload, and with it the table used for the items. Items are
// appended in document order, which matters where position has a meaning, as with upgrade rungs.
template <typename R, typename E> Field<R> ListField(const char* name, const char* item, std::vector<E> R::*member) {
    return {name, [member, item](const pugi::xml_node& n, const std::string& path, R& r, std::string& error) {
                int index = 0;
                for (const pugi::xml_node& e : n.children(item)) {
                    // Built aside and moved in only after a complete read, so a failed item does
                    // not enter the list. Members whose element is missing keep the struct's
                    // defaults.
                    E value{};
                    // The index is zero-based: the third Weapon adds "/Weapon[2]" to the path, and
                    // its fields add their own names after that.
                    if (!ReadRecord(e, path + "/" + item + "[" + std::to_string(index) + "]", value, error)) return false;
                    (r.*member).push_back(std::move(value));
                    ++index;
                }
                return true;
            }};
}

// Goes by the document's elements, not by the table. An element that no Field names is skipped,
// and a Field without an element leaves its member alone; neither is reported, so a check for
// required fields has to be made elsewhere. If an element occurs twice, a plain value is
// overwritten by the later one and a list grows.
template <typename R>
bool ReadFields(const pugi::xml_node& node, const std::string& path, R& out, std::string& error,
                const std::vector<Field<R>>& fields) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        for (const Field<R>& f : fields) {
            if (std::strcmp(child.name(), f.name) != 0) continue;
            if (!f.read(child, path + "/" + f.name, out, error)) return false;
            // Ends the search through the table after a match; the outer loop goes on with the
            // next child.
            break;
        }
    }
    return true;
}

} // namespace

bool ReadRecord(const pugi::xml_node& node, const std::string& path, Data& out, std::string& error) {
    // Being static, the table is built on the first call and reused by later ones; the other
    // overloads do the same. Its order has no effect on the result, since elements are matched by
    // name.
    static const std::vector<Field<Data>> fields{
        ListField<Data, Card>("Cards", "Card", &Data::Cards),
        ListField<Data, Environment>("Environments", "Environment", &Data::Environments),
        ListField<Data, Weapon>("Weapons", "Weapon", &Data::Weapons),
        ListField<Data, Pack>("Packs", "Pack", &Data::Packs),
        ListField<Data, Mode>("Modes", "Mode", &Data::Modes),
    };
    return ReadFields(node, path, out, error, fields);
}

// Environments is a list of plain integers here, while the element of the same name under Data
// holds whole Environment records. The table of the enclosing record decides which reader applies.
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Card& out, std::string& error) {
    static const std::vector<Field<Card>> fields{
        TextField("Name", &Card::Name),          IntField("ID", &Card::ID),
        IntField("TotalLevels", &Card::TotalLevels), IntField("Health", &Card::Health),
        IntField("Xp", &Card::Xp),               IntListField("Environments", &Card::Environments),
        IntListField("UnlockedRank", &Card::UnlockedRank), TextField("Description", &Card::Description),
    };
    return ReadFields(node, path, out, error, fields);
}

bool ReadRecord(const pugi::xml_node& node, const std::string& path, Environment& out, std::string& error) {
    static const std::vector<Field<Environment>> fields{
        TextField("Name", &Environment::Name),
        IntField("UnlockedRank", &Environment::UnlockedRank),
    };
    return ReadFields(node, path, out, error, fields);
}

// The order of the WeaponUpgrade elements is the ladder itself: the first becomes the rung for
// level 0, so moving one changes what a stored level means.
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Weapon& out, std::string& error) {
    static const std::vector<Field<Weapon>> fields{
        TextField("Name", &Weapon::Name),
        IntField("ID", &Weapon::ID),
        TextField("Description", &Weapon::Description),
        IntField("Price", &Weapon::Price),
        IntField("UnlockedRank", &Weapon::UnlockedRank),
        ListField<Weapon, WeaponUpgrade>("Upgrades", "WeaponUpgrade", &Weapon::Upgrades),
    };
    return ReadFields(node, path, out, error, fields);
}

// The factory must fit the member's type. ClipSize is a float, so "7.5" is accepted for it, while
// Price and ID take integers only.
bool ReadRecord(const pugi::xml_node& node, const std::string& path, WeaponUpgrade& out, std::string& error) {
    static const std::vector<Field<WeaponUpgrade>> fields{
        FloatField("Power", &WeaponUpgrade::Power),       FloatField("Zoom", &WeaponUpgrade::Zoom),
        FloatField("Accuracy", &WeaponUpgrade::Accuracy), FloatField("ClipSize", &WeaponUpgrade::ClipSize),
        FloatField("InfraredTime", &WeaponUpgrade::InfraredTime), IntField("Price", &WeaponUpgrade::Price),
        IntField("ID", &WeaponUpgrade::ID),
    };
    return ReadFields(node, path, out, error, fields);
}

// ID and PriceID are kept as plain integers and become enum values only in Pack's accessors; no
// range is tested at this stage.
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Pack& out, std::string& error) {
    static const std::vector<Field<Pack>> fields{
        TextField("Name", &Pack::Name),   IntField("ID", &Pack::ID),        FloatField("Value", &Pack::Value),
        FloatField("Price", &Pack::Price), IntField("PriceID", &Pack::PriceID),
    };
    return ReadFields(node, path, out, error, fields);
}

// Levels keep their document order, which is the play order. A mode without levels reads
// successfully here.
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Mode& out, std::string& error) {
    static const std::vector<Field<Mode>> fields{
        TextField("Name", &Mode::Name),
        ListField<Mode, Level>("Levels", "Level", &Mode::Levels),
    };
    return ReadFields(node, path, out, error, fields);
}

// MapID and Card are stored as bare numbers and not looked up: elements are read in document
// order, so the Environments that MapID indexes may not have been read yet.
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Level& out, std::string& error) {
    static const std::vector<Field<Level>> fields{
        TextField("Name", &Level::Name),
        IntField("MapID", &Level::MapID),
        IntField("Card", &Level::Card),
    };
    return ReadFields(node, path, out, error, fields);
}

// Gives the element name for a record type, for templates that know only the type. The spellings
// agree with the item names passed to ListField above; Data, the outermost record, is an item of
// no list.
template <> const char* RecordName<Data>() { return "Data"; }
template <> const char* RecordName<Card>() { return "Card"; }
template <> const char* RecordName<Environment>() { return "Environment"; }
template <> const char* RecordName<Weapon>() { return "Weapon"; }
template <> const char* RecordName<WeaponUpgrade>() { return "WeaponUpgrade"; }
template <> const char* RecordName<Pack>() { return "Pack"; }
template <> const char* RecordName<Mode>() { return "Mode"; }
template <> const char* RecordName<Level>() { return "Level"; }

} // namespace qm::detail
