#pragma once
// The one meaning of an element path ("Card/Title"), for the built objects (UIView) and for
// the elements of a template being read (UILayout's <set>): each step is the one element of
// that name anywhere below the step before, depth first.

#include <string_view>
#include <vector>

namespace qm::detail {

/// Where a path lookup ended.
template <typename Node> struct PathEnd {
    Node* node = nullptr;    ///< the answer; null when a step failed
    Node* under = nullptr;   ///< the element the failing step looked below
    std::string_view step;   ///< the failing step
    bool ambiguous = false;  ///< the step named several elements (else none)
};

/// Follows path from root. childrenOf(Node&) lists a node's children (as Node*); nameOf(Node&)
/// gives its name.
template <typename Node, typename ChildrenOf, typename NameOf>
PathEnd<Node> FollowPath(Node& root, std::string_view path, ChildrenOf childrenOf, NameOf nameOf) {
    // Every node below n named name, stopping after two.
    auto named = [&](auto& self, Node& n, std::string_view name, std::vector<Node*>& out) -> void {
        for (Node* c : childrenOf(n)) {
            if (out.size() > 1) return;
            if (nameOf(*c) == name) out.push_back(c);
            self(self, *c, name, out);
        }
    };
    PathEnd<Node> end;
    Node* at = &root;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        std::vector<Node*> found;
        named(named, *at, step, found);
        if (found.size() != 1) {
            end.under = at;
            end.step = step;
            end.ambiguous = !found.empty();
            return end;
        }
        at = found.front();
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    end.node = at;
    return end;
}

} // namespace qm::detail
