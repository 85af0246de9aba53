#pragma once
// Index wrapping for lists chosen by stored values: no stored value may index outside a list.

#include <cstddef>

namespace qm {

/// Brings any index into 0..count-1, negative ones included (-1 is the last entry).
/// A count of 0 gives 0; callers check for empty lists first.
inline std::size_t WrapIndex(long long index, std::size_t count) {
    if (count == 0) return 0;
    const long long n = static_cast<long long>(count);
    long long r = index % n;
    if (r < 0) r += n;
    return static_cast<std::size_t>(r);
}

} // namespace qm
