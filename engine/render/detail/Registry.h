#pragma once
// A list of live components kept in enable order, for the renderer's lookups.

#include <algorithm>
#include <vector>

namespace qm::detail {

template <typename T> struct Registry {
    std::vector<T*> items;
    void Add(T* t) {
        if (std::find(items.begin(), items.end(), t) == items.end()) items.push_back(t);
    }
    void Remove(T* t) { std::erase(items, t); }
};

} // namespace qm::detail
