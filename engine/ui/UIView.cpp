/*
 * Looks up the elements of a built layout by path and collects each failure as text instead of
 * stopping at the first. Find does the search through FollowPath, and Object and Get rest on it,
 * so a failed lookup is recorded once. Errors are kept in order and not cleared, so check ok or
 * error after the last lookup.
 */
#include "UIView.h"

#include <cxxabi.h>

#include <cstdlib>

#include <engine/core/Transform.h>

#include "RectTransform.h"
#include "detail/ElementPath.h"

namespace qm {
namespace {

// "qm::Text" reads "Text".
std::string ShortName(const std::type_info& type) {
    // The demangled text is allocated with malloc and must be freed here. On failure raw is null,
    // which free accepts, and the mangled name is used.
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    std::free(raw);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

} // namespace

UIView::UIView(RectTransform* root, std::string file, std::shared_ptr<const Origins> origins)
    : root_(root), file_(std::move(file)), origins_(std::move(origins)) {}

GameObject* UIView::rootObject() const { return root_ ? &root_->gameObject() : nullptr; }

RectTransform* UIView::Find(std::string_view path) {
    if (!root_) {
        Fail("no element '" + std::string(path) + "': nothing was built");
        return nullptr;
    }
    const auto end = detail::FollowPath(
        root_->transform(), path, [](Transform& t) { return t.children(); },
        [](Transform& t) -> const std::string& { return t.gameObject().name(); });
    if (!end.node) {
        std::string m = end.ambiguous ? "more than one element '" : "no element '";
        m.append(end.step).append("'");
        // The parent is named only when it is not the root. With Card found but no Title in it,
        // "Card/Title" gives "no element 'Title' under 'Card' (looking for 'Card/Title')".
        if (end.under != &root_->transform()) m.append(" under '").append(end.under->gameObject().name()).append("'");
        if (end.ambiguous) m.append("; name it by a path");
        if (end.step.size() != path.size()) m.append(" (looking for '").append(path).append("')");
        Fail(std::move(m));
        return nullptr;
    }
    Transform* at = end.node;
    RectTransform* rt = at->gameObject().GetComponent<RectTransform>();
    // The path did lead to an object, but without a RectTransform it still counts as a failed
    // lookup: an error and nullptr.
    if (!rt) Fail(std::string(path).append(" is not an interface element"));
    return rt;
}

GameObject* UIView::Object(std::string_view path) {
    RectTransform* rt = Find(path);
    return rt ? &rt->gameObject() : nullptr;
}

void UIView::Fail(std::string message) { errors_.push_back(file_ + ": " + std::move(message)); }

std::string UIView::error() const {
    std::string out;
    for (const std::string& e : errors_) out += (out.empty() ? "" : "\n") + e;
    return out;
}

std::string UIView::OriginOf(const GameObject& o) const {
    if (origins_) {
        if (auto it = origins_->find(&o); it != origins_->end()) return it->second;
    }
    return file_;
}

void UIView::Missing(std::string_view path, const GameObject& o, const std::type_info& type) {
    errors_.push_back(OriginOf(o) + ": element '" + std::string(path) + "' has no " + ShortName(type));
}

} // namespace qm
