#pragma once
// Maps the catalogue's XML elements onto its records by element name. Unknown elements
// are skipped; a value that does not parse is an error naming the element's path.

#include <string>

#include <pugixml.hpp>

#include "../Data.h"

namespace qm::detail {

/// Reads one record from its element; false (with error set) when a value is malformed.
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Data& out, std::string& error);
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Card& out, std::string& error);
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Environment& out, std::string& error);
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Weapon& out, std::string& error);
bool ReadRecord(const pugi::xml_node& node, const std::string& path, WeaponUpgrade& out, std::string& error);
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Pack& out, std::string& error);
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Mode& out, std::string& error);
bool ReadRecord(const pugi::xml_node& node, const std::string& path, Level& out, std::string& error);

/// The root element name of a record type.
template <typename T> const char* RecordName();

} // namespace qm::detail
