/*
 * Holds one global quality level and looks up each setting in a table indexed by it. The setter
 * clamps before storing, so the getters can index without a check.
 */
#include "QualitySettings.h"

#include <algorithm>

namespace qm {
namespace {
int g_level = 0;
// Each table needs kLevels entries, ordered from high to low.
constexpr float kScale[] = {1.f, 0.85f, 0.7f};
constexpr float kShadow[] = {80.f, 40.f, 0.f};
constexpr int kShadowMap[] = {2048, 1024, 0};
constexpr float kVegetation[] = {1.f, 0.6f, 0.3f};
constexpr const char* kNames[] = {"High", "Medium", "Low"};
} // namespace

int QualitySettings::GetQualityLevel() { return g_level; }
void QualitySettings::SetQualityLevel(int level) { g_level = std::clamp(level, 0, kLevels - 1); }
float QualitySettings::resolutionScale() { return kScale[g_level]; }
// Derived from the distance table, so a distance of 0 is what turns shadows off.
bool QualitySettings::shadows() { return kShadow[g_level] > 0.f; }
float QualitySettings::shadowDistance() { return kShadow[g_level]; }
int QualitySettings::shadowResolution() { return kShadowMap[g_level]; }
float QualitySettings::vegetationDensity() { return kVegetation[g_level]; }
const char* QualitySettings::Name(int level) { return kNames[std::clamp(level, 0, kLevels - 1)]; }

} // namespace qm
