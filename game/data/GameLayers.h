#pragma once
// The object layers the game uses, in one place: physics masks and camera culling masks are
// built from these numbers.

namespace qm::GameLayers {

constexpr int Default = 0;    ///< terrain and scenery the shot and the ground probes hit
constexpr int Water = 4;      ///< water surfaces (shot splashes, not walkable)
constexpr int Animal = 8;     ///< animals' hit zones (head, body, legs)
constexpr int Lungs = 9;      ///< lung zones, tested by the shot's second ray
constexpr int Player = 10;    ///< the player rig's own colliders
constexpr int Weapon = 11;    ///< the rifle in the hands, drawn by the weapon camera only
constexpr int Marker = 12;    ///< thermal markers (brain, lungs), drawn only in thermal view
constexpr int Effects = 13;   ///< impact effects and particles
constexpr int Viewer = 14;    ///< the species viewer's stage, drawn by the viewer's own camera only

/// A mask with one layer set.
constexpr unsigned Bit(int layer) { return 1u << layer; }
/// Everything the main camera draws by default.
constexpr unsigned MainCameraMask = ~(Bit(Weapon) | Bit(Marker) | Bit(Viewer));
/// Layers the shot ray can hit.
constexpr unsigned ShotMask = Bit(Default) | Bit(Water) | Bit(Animal);

} // namespace qm::GameLayers
