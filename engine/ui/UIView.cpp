#include "UIView.h"

#include <cxxabi.h>

#include <cstdlib>

#include <engine/core/Transform.h>

#include "RectTransform.h"

namespace qm {
namespace {

// Every object below t (not t itself) named name, stopping after two.
void Named(Transform& t, std::string_view name, std::vector<Transform*>& out) {
    for (Transform* c : t.children()) {
        if (out.size() > 1) return;
        if (c->gameObject().name() == name) out.push_back(c);
        Named(*c, name, out);
    }
}

// "qm::Text" reads "Text".
std::string ShortName(const std::type_info& type) {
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
    Transform* at = &root_->transform();
    std::string_view rest = path;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        std::vector<Transform*> found;
        Named(*at, step, found);
        if (found.size() != 1) {
            std::string m = found.empty() ? "no element '" : "more than one element '";
            m.append(step).append("'");
            if (at != &root_->transform()) m.append(" under '").append(at->gameObject().name()).append("'");
            if (!found.empty()) m.append("; name it by a path");
            if (step.size() != path.size()) m.append(" (looking for '").append(path).append("')");
            Fail(std::move(m));
            return nullptr;
        }
        at = found.front();
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    RectTransform* rt = at->gameObject().GetComponent<RectTransform>();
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
