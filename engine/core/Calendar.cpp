/*
 * Reads the system clock until Set or Advance stores a time, which then stands still until changed
 * or Reset.
 */
#include "Calendar.h"

namespace qm {
namespace {
std::optional<Calendar::TimePoint> g_fixed;
}

Calendar::TimePoint Calendar::Now() { return g_fixed ? *g_fixed : std::chrono::system_clock::now(); }
void Calendar::Set(TimePoint t) { g_fixed = t; }
void Calendar::Advance(std::chrono::seconds s) { g_fixed = Now() + s; }
void Calendar::Reset() { g_fixed.reset(); }

} // namespace qm
