#pragma once
// The picture of a goal or counter by its sprite name; nullptr (logged once a name) for a
// name no sprite answers.

#include <memory>
#include <string>

namespace qm {
class Sprite;
}

namespace qm::detail {

/// The sprite a record's Icon names.
std::shared_ptr<Sprite> GoalIcon(const std::string& name);

} // namespace qm::detail
