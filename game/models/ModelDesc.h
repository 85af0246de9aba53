#pragma once
// A model as plain data: a part hierarchy with flat-shaded, vertex-coloured triangle pieces,
// hit zones, colliders, named markers and keyframe clips. Nothing here touches the engine;
// an adapter turns a ModelDesc into objects, meshes, colliders and animator clips.
//
// Axes follow the engine: metres, +X right, +Y up, +Z forward. Animals and the rifle face +Z;
// animals stand with their feet at y = 0 of their root part.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qm {

/// A triangle list: three vertices per triangle, nothing shared, so every face is flat.
struct MeshPiece {
    std::string name;                 ///< what the piece is ("Skull", "Tusk_L"...)
    std::string slot;                 ///< colour slot a skin may recolour ("Metal", "Wood"...); may be empty
    std::vector<glm::vec3> positions; ///< 3 per triangle, local to the owning part, metres
    std::vector<glm::vec3> normals;   ///< one per vertex, equal for the 3 vertices of a face
    std::vector<glm::vec4> colors;    ///< one per vertex, linear RGBA 0..1
    std::vector<glm::vec2> uvs;       ///< empty, or one per vertex
    /// Number of triangles.
    size_t TriangleCount() const { return positions.size() / 3; }
};

/// Collider shape kinds.
enum class ShapeKind { Box, Sphere, Capsule };

/// A collider on a part. Box: size = full extents. Sphere: size.x = radius.
/// Capsule: size.x = radius, size.y = full height (end to end) along `axis`.
struct ColliderDesc {
    ShapeKind shape = ShapeKind::Box; ///< shape kind
    glm::vec3 center{0.0f};           ///< centre, local to the part, metres
    glm::vec3 size{1.0f};             ///< see above, metres
    int axis = 1;                     ///< capsule axis: 0 x, 1 y, 2 z
};

/// Hit-zone kinds; the values match the game's body-part enumeration (Main 0, Head 1, Leg 2, Lungs 3).
enum class ZoneKind { Body = 0, Head = 1, Leg = 2, Lungs = 3 };

/// Which collision layer a hit zone belongs on; lungs sit on their own layer so the shot can probe them alone.
enum class LayerRole { Animal, Lung };

/// One hit-zone collider of an animal.
struct HitZone {
    std::string name;                       ///< object name for the zone ("Head", "Lungs", "LegFL_Upper"...)
    ZoneKind kind = ZoneKind::Body;         ///< body part the zone stands for
    ColliderDesc collider;                  ///< its shape, local to the part
    LayerRole layer = LayerRole::Animal;    ///< collision layer role
};

/// A named point on a part; when `mesh` has triangles it is a visible marker object (thermal view).
struct Marker {
    std::string name;                 ///< "Brain", "Lung", "HealthBar", "Eject", "Flash"...
    glm::vec3 position{0.0f};         ///< local to the part, metres
    glm::quat rotation{1, 0, 0, 0};   ///< local rotation
    MeshPiece mesh;                   ///< optional visual; hidden by default when present
};

/// One node of the hierarchy.
struct ModelPart {
    std::string name;                      ///< object name, unique within the model
    int parent = -1;                       ///< index of the parent part, -1 for the root; parents come first
    glm::vec3 position{0.0f};              ///< local position, metres
    glm::quat rotation{1, 0, 0, 0};        ///< local rotation
    glm::vec3 scale{1.0f};                 ///< local scale
    int partSet = -1;                      ///< -1 always shown; otherwise the upgrade part set it belongs to
    std::vector<MeshPiece> pieces;         ///< visible geometry
    std::vector<HitZone> zones;            ///< hit zones (animals)
    std::vector<ColliderDesc> colliders;   ///< plain colliders (props, rifle case)
    std::vector<Marker> markers;           ///< named points
};

/// What a track animates.
enum class TrackChannel { Position, Rotation, Scale };

/// Keyframes of one channel of one part; values are absolute local values, linearly interpolated
/// (rotations by slerp). Times ascend and lie within the clip.
struct KeyTrack {
    std::string part;                  ///< part name
    TrackChannel channel = TrackChannel::Rotation; ///< which channel
    std::vector<float> times;          ///< seconds
    std::vector<glm::vec3> vectors;    ///< Position and Scale values, one per time
    std::vector<glm::quat> rotations;  ///< Rotation values, one per time
};

/// A call of a named method at a clip time.
struct ClipEvent {
    float time = 0.0f;  ///< seconds from the clip start
    std::string method; ///< method called by name ("OnDeath", "OnHide", "OnAttack")
};

/// A keyframe clip on part names.
struct AnimClip {
    std::string name;              ///< "Idle", "Walk", "Run", "Death", "Lunge", "Attack", "Fire"...
    float length = 1.0f;           ///< seconds
    bool loop = false;             ///< wraps at the end when true
    std::vector<KeyTrack> tracks;  ///< animated channels
    std::vector<ClipEvent> events; ///< method calls, in time order
};

/// A whole model.
struct ModelDesc {
    std::string name;                ///< model name ("Deer", "Sniper", "Pine"...)
    std::vector<ModelPart> parts;    ///< parts[0] is the root
    std::vector<AnimClip> clips;     ///< keyframe clips
    std::vector<std::string> partSetNames; ///< names of the upgrade part sets, indexed by ModelPart::partSet

    /// Index of the part with this name, -1 when none.
    int FindPart(const std::string& partName) const;
    /// The clip with this name, nullptr when none.
    const AnimClip* FindClip(const std::string& clipName) const;
    /// Part index and marker for a marker name (first match), {-1, nullptr} when none.
    std::pair<int, const Marker*> FindMarker(const std::string& markerName) const;
    /// Model-space matrix of a part in the rest pose.
    glm::mat4 PartMatrix(int index) const;
    /// Model-space position of a marker in the rest pose; zero when it is missing.
    glm::vec3 MarkerPosition(const std::string& markerName) const;
    /// Model-space bounds of every visible piece (marker visuals excluded) in the rest pose.
    void Bounds(glm::vec3& lo, glm::vec3& hi) const;
    /// Model-space matrices of every part with `clip` sampled at `time` seconds (wrapped when it
    /// loops, clamped otherwise); the rest pose when `clip` is null. Part sets are not filtered.
    std::vector<glm::mat4> Pose(const AnimClip* clip, float time) const;
    /// Model-space bounds of every piece in a pose from Pose().
    void Bounds(const std::vector<glm::mat4>& pose, glm::vec3& lo, glm::vec3& hi) const;
    /// Total triangles of all pieces.
    size_t TriangleCount() const;
};

}  // namespace qm
