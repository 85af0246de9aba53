/*
 * Builds the bone-like part trees of four-legged and two-legged animals from a table of
 * proportions, then writes one shared set of clips onto them. Quadruped and Biped start from a
 * Root at ground level and hang parts beneath it through AddPart, so a parent has to exist before
 * its children. Sizes are fractions of the spec, which keeps feet on the ground and joints
 * overlapping when proportions change. Finish comes last: it measures the completed model, finds
 * parts by name and animates whichever ones it finds, so part names are the link between building
 * and animation.
 */
#include "game/models/detail/AnimalRig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "game/models/MeshKit.h"
#include "game/models/detail/ClipKit.h"

namespace qm {
namespace {

const glm::vec4 kBrainColor{1.0f, 0.35f, 0.55f, 1.0f};
const glm::vec4 kLungColor{1.0f, 0.15f, 0.1f, 1.0f};
const glm::vec4 kEyeColor{0.05f, 0.04f, 0.04f, 1.0f};
const glm::vec4 kTeeth{0.95f, 0.93f, 0.86f, 1.0f};
const glm::vec4 kMouthColor{0.55f, 0.16f, 0.16f, 1.0f};

MeshPiece Named(MeshPiece p, const std::string& name) {
    p.name = name;
    return p;
}

// A limb segment hanging down from its pivot: y from -length to 0.
MeshPiece Hanging(float rBottom, float rTop, float length, const glm::vec4& c, float y0 = 0.0f) {
    // The cylinder stands on y = 0, so it is lowered by its length to put the top at y0. A
    // non-zero y0 stacks a second segment under the first, as the foot does below the shin.
    return MeshKit::Transformed(MeshKit::Cylinder(rBottom, rTop, length, 6, c),
                                glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, y0 - length, 0.0f)));
}

// A segment pointing along +Z (forward) or -Z (back) from its pivot.
MeshPiece Along(float r0, float r1, float length, int segments, const glm::vec4& c, bool back = false) {
    // A turn of +90 degrees about X takes the cylinder's +Y axis to +Z, and -90 takes it to -Z.
    // The r0 end stays at the pivot either way.
    return MeshKit::Transformed(MeshKit::Cylinder(r0, r1, length, segments, c),
                                MeshKit::TRS(glm::vec3(0.0f), glm::vec3(back ? -90.0f : 90.0f, 0.0f, 0.0f)));
}

// Collider for a limb that hangs from its pivot, hence the centre at half the length below it. The
// radius is capped at half the length so the two caps fit: radius 0.08 on length 0.1 becomes 0.05.
ColliderDesc CapsuleY(float radius, float length) {
    radius = std::min(radius, length * 0.5f);
    return {ShapeKind::Capsule, glm::vec3(0.0f, -length * 0.5f, 0.0f), glm::vec3(radius, length, radius), 1};
}

// Spans z0 to z1 in either order, because the length is an absolute difference and the centre a
// midpoint. The biped's tail relies on this, passing 0 and a negative end.
ColliderDesc CapsuleZ(float radius, float z0, float z1) {
    float len = std::fabs(z1 - z0);
    radius = std::min(radius, len * 0.5f);
    return {ShapeKind::Capsule, glm::vec3(0.0f, 0.0f, (z0 + z1) * 0.5f), glm::vec3(radius, len, radius), 2};
}

// Adds the hit box and the visible marker together so they share one centre. The ellipsoid takes
// radii, so 0.4 of the size makes the marker 80 % as wide as the box.
void AddLungs(ModelPart& body, const glm::vec3& centre, const glm::vec3& size) {
    body.zones.push_back({"Lungs", ZoneKind::Lungs, {ShapeKind::Box, centre, size, 1}, LayerRole::Lung});
    Marker lung{"Lung", centre, glm::quat(1, 0, 0, 0), {}};
    lung.mesh = Named(MeshKit::Ellipsoid(size * 0.4f, 8, 5, kLungColor), "LungMarker");
    body.markers.push_back(std::move(lung));
}

// Adds a marker without a hit zone of its own; the spot lies within the Head zone that the
// builders add just before.
void AddBrain(ModelPart& head, const glm::vec3& centre, float radius) {
    Marker brain{"Brain", centre, glm::quat(1, 0, 0, 0), {}};
    brain.mesh = Named(MeshKit::Ellipsoid(glm::vec3(radius), 8, 5, kBrainColor), "BrainMarker");
    head.markers.push_back(std::move(brain));
}

// Timing of one leg in the gaits, as fractions of a cycle. `leg` is the name stem to which
// "_Upper" and "_Lower" are appended, and `hind` picks the folding direction of the joint.
struct LegPhase {
    const char* leg;
    float walk, run;
    bool hind;
};
// One table serves both skeletons: the first four rows match a quadruped, the last two a biped.
// Walking spaces the four feet a quarter cycle apart, while running groups the hind pair (0 and
// 0.12) and the front pair (0.5 and 0.62). Biped legs count as hind, so their lower joints fold
// like hocks.
const LegPhase kLegs[] = {{"LegFL", 0.25f, 0.5f, false}, {"LegFR", 0.75f, 0.62f, false}, {"LegBL", 0.0f, 0.0f, true},
                          {"LegBR", 0.5f, 0.12f, true},  {"LegL", 0.0f, 0.0f, true},     {"LegR", 0.5f, 0.5f, true}};

}  // namespace

// Expects unshared vertices, three in a row per triangle, with a colour for each. The height is in
// the piece's own space, before the part's position and rotation apply.
void AnimalRig::PaintBelow(MeshPiece& piece, float y, const glm::vec4& color) {
    // Adding 2 to i, rather than taking 2 from the unsigned size, keeps an empty piece from
    // wrapping round; leftover vertices that make no full triangle are skipped.
    for (size_t i = 0; i + 2 < piece.positions.size(); i += 3) {
        float cy = (piece.positions[i].y + piece.positions[i + 1].y + piece.positions[i + 2].y) / 3.0f;
        // A face is tested by its centre and coloured whole, so the border follows triangle edges
        // without blending.
        if (cy < y) piece.colors[i] = piece.colors[i + 1] = piece.colors[i + 2] = color;
    }
}

// Appends the part, so a child's index is greater than its parent's. The builders use the returned
// index unchecked, which means parents must be added first.
int AnimalRig::AddPart(ModelDesc& model, const std::string& name, const std::string& parent, const glm::vec3& position,
                       const glm::vec3& eulerDeg) {
    int p = model.FindPart(parent);
    if (p < 0) return -1;
    ModelPart part;
    part.name = name;
    part.parent = p;
    part.position = position;
    part.rotation = MeshKit::Euler(eulerDeg);
    // Growing the vector can move its elements. A ModelPart reference taken earlier must not be
    // used after this call; keep the index and look the part up again.
    model.parts.push_back(std::move(part));
    return static_cast<int>(model.parts.size()) - 1;
}

// Heights are worked out from the ground up, so shoulder height is the controlling measure and leg
// length follows from it.
ModelDesc AnimalRig::Quadruped(const QuadSpec& s) {
    ModelDesc m;
    m.name = s.name;
    m.parts.push_back(ModelPart{"Root", -1, {}, {1, 0, 0, 0}, glm::vec3(1.0f), -1, {}, {}, {}, {}});
    // The body centre sits 0.2 bodyH above the leg tops and the back 0.5 bodyH above that, so
    // subtracting 0.7 bodyH puts the back at shoulder height. With shoulder 1.0 and bodyH 0.5 the
    // legs are 0.65, the centre 0.75 and the back 1.0. The 0.1 floor keeps squat animals from
    // getting negative legs, at the price of a higher back.
    const float legLen = std::max(s.shoulder - 0.7f * s.bodyH, 0.1f);
    const float upper = legLen * 0.5f, lower = legLen - upper;

    int body = AddPart(m, "Body", "Root", {0.0f, legLen + 0.2f * s.bodyH, 0.0f});
    {
        ModelPart& b = m.parts[static_cast<size_t>(body)];
        MeshPiece torso = MeshKit::Ellipsoid({s.bodyW * 0.5f, s.bodyH * 0.5f, s.bodyLen * 0.5f}, 8, 5, s.coat);
        // Chest, then rump: two shorter ellipsoids merged into the long one so the trunk does not
        // taper evenly to both ends. They reach 0.52 bodyLen from the centre.
        MeshKit::Merge(torso, MeshKit::Transformed(MeshKit::Ellipsoid({s.bodyW * 0.55f, s.bodyH * 0.54f, s.bodyLen * 0.25f}, 8, 4, s.coat),
                                                   MeshKit::TRS({0.0f, 0.02f * s.bodyH, 0.27f * s.bodyLen})));
        MeshKit::Merge(torso, MeshKit::Transformed(MeshKit::Ellipsoid({s.bodyW * 0.52f, s.bodyH * 0.5f, s.bodyLen * 0.22f}, 8, 4, s.coat),
                                                   MeshKit::TRS({0.0f, 0.02f * s.bodyH, -0.3f * s.bodyLen})));
        // Painted after the merges so the undersides of chest and rump get the belly colour too.
        PaintBelow(torso, -0.22f * s.bodyH, s.belly);
        b.pieces.push_back(Named(std::move(torso), "Torso"));
        // Keep this zone first: Finish reads the width of zones[0] to place the fallen body. The
        // factor 1.1 matches the chest, whose half width is 0.55 bodyW.
        b.zones.push_back({"Body", ZoneKind::Body, {ShapeKind::Box, glm::vec3(0.0f), {s.bodyW * 1.1f, s.bodyH * 1.1f, s.bodyLen * 1.05f}, 1}, LayerRole::Animal});
        // The lung box lies inside the body box, in the front half behind the neck.
        AddLungs(b, {0.0f, 0.02f * s.bodyH, 0.22f * s.bodyLen}, {0.5f * s.bodyW, 0.5f * s.bodyH, 0.3f * s.bodyLen});
    }

    for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) {
        const std::string name = leg;
        // The name itself encodes the leg: index 4 is L or R, index 3 is F or B. Left is -X, as
        // the animal faces +Z.
        float sx = name[4] == 'L' ? -1.0f : 1.0f;
        bool hind = name[3] == 'B';
        float r = s.legR * (hind ? 1.2f : 1.0f);
        // The hip sits 0.2 bodyH below the body centre, cancelling the same amount added to Body's
        // height, so the pivot is exactly legLen above the ground.
        int u = AddPart(m, name + "_Upper", "Body", {sx * 0.3f * s.bodyW, -0.2f * s.bodyH, (hind ? -0.36f : 0.36f) * s.bodyLen});
        // Thighs are thick where they meet the body, so the legs read at a distance.
        MeshPiece thigh = Hanging(r * 0.8f, r * (hind ? 1.9f : 1.5f), upper * 1.05f, s.coat);
        // A flattened muscle around the hip, longer in Z than in X and larger on hind legs, hides
        // the joint with the trunk.
        MeshKit::Merge(thigh, MeshKit::Transformed(MeshKit::Ellipsoid({r * (hind ? 1.9f : 1.5f), upper * 0.4f, r * (hind ? 2.6f : 1.8f)}, 6, 3, s.coat),
                                                   MeshKit::TRS({0.0f, -upper * 0.05f, 0.0f})));
        m.parts[static_cast<size_t>(u)].pieces.push_back(Named(std::move(thigh), "Thigh"));
        m.parts[static_cast<size_t>(u)].zones.push_back({name + "_Upper", ZoneKind::Leg, CapsuleY(r * 1.3f, upper), LayerRole::Animal});
        // The knee pivot is at the end of the upper segment. The thigh mesh is 5 % longer than
        // that, so no gap opens when the knee bends.
        int l = AddPart(m, name + "_Lower", name + "_Upper", {0.0f, -upper, 0.0f});
        ModelPart& lp = m.parts[static_cast<size_t>(l)];
        lp.pieces.push_back(Named(Hanging(r * 0.6f, r * 0.85f, lower * 0.88f, s.leg), "Shin"));
        // The shin takes 0.88 of the lower leg and the foot the remaining 0.12, which brings the
        // sole to y = 0 in the rest pose.
        lp.pieces.push_back(Named(Hanging(r * 0.8f, r * 0.65f, lower * 0.12f, s.foot, -lower * 0.88f), "Foot"));
        lp.zones.push_back({name + "_Lower", ZoneKind::Leg, CapsuleY(r * 1.1f, lower), LayerRole::Animal});
    }

    int neck = AddPart(m, "Neck", "Body", {0.0f, 0.25f * s.bodyH, 0.4f * s.bodyLen}, {s.neckPitch, 0.0f, 0.0f});
    m.parts[static_cast<size_t>(neck)].pieces.push_back(Named(Along(s.neckR, s.neckR * 0.75f, s.neckLen * 1.05f, 6, s.coat), "Neck"));
    m.parts[static_cast<size_t>(neck)].zones.push_back({"Neck", ZoneKind::Body, CapsuleZ(s.neckR * 1.1f, 0.0f, s.neckLen), LayerRole::Animal});

    // Cancels the neck's pitch before adding the tilt, so the head keeps its angle however steep
    // the neck is. With pitch -45 and tilt 15 the local turn is 60 and the net result 15 degrees
    // down.
    int head = AddPart(m, "Head", "Neck", {0.0f, 0.0f, s.neckLen}, {-s.neckPitch + s.headTilt, 0.0f, 0.0f});
    {
        ModelPart& h = m.parts[static_cast<size_t>(head)];
        const glm::vec3 hs = s.head;
        // Moved forward by 0.3 of its length, the skull spans -0.2 to 0.8 hs.z, so the head turns
        // about a point near its back.
        MeshPiece skull = MeshKit::Transformed(MeshKit::Ellipsoid(hs * 0.5f, 7, 4, s.coat), MeshKit::TRS({0.0f, 0.0f, hs.z * 0.3f}));
        if (s.snoutLen > 0.0f && !s.jaw) {
            MeshPiece snout = MeshKit::TaperedBox({s.snout.x, s.snout.y}, {s.snout.x * 0.7f, s.snout.y * 0.75f}, s.snoutLen, s.coat);
            // After the 90 degree turn the box's length runs along +Z and its second cross size
            // becomes the height.
            snout = MeshKit::Transformed(snout, MeshKit::TRS({0.0f, -hs.y * 0.12f, hs.z * 0.65f}, {90.0f, 0.0f, 0.0f}));
            MeshKit::Merge(skull, snout);
        }
        if (s.snoutLen > 0.0f && s.jaw) {
            // Upper jaw only; the lower jaw is its own part so the mouth can open.
            MeshPiece snout = MeshKit::TaperedBox({s.snout.x, s.snout.y * 0.62f}, {s.snout.x * 0.7f, s.snout.y * 0.5f}, s.snoutLen, s.coat);
            // The upper jaw is 0.62 snout heights tall at its root and raised by 0.19, so it spans
            // -0.12 to 0.50: the top matches a full snout and the underside is level with the Jaw
            // hinge below.
            snout = MeshKit::Transformed(snout, MeshKit::TRS({0.0f, -hs.y * 0.12f + s.snout.y * 0.19f, hs.z * 0.65f}, {90.0f, 0.0f, 0.0f}));
            MeshKit::Merge(skull, snout);
            // One fang per side near the snout's tip; the cones are turned 180 degrees to point
            // down.
            for (float sx : {-1.0f, 1.0f})
                MeshKit::Merge(skull, MeshKit::Transformed(MeshKit::Cone(s.snout.x * 0.07f, s.snout.y * 0.3f, 3, kTeeth),
                                                           MeshKit::TRS({sx * s.snout.x * 0.25f, -hs.y * 0.12f - s.snout.y * 0.1f, hs.z * 0.65f + s.snoutLen * 0.85f}, {180.0f, 0.0f, 0.0f})));
        }
        // The nose pad caps the far end of either kind of snout.
        if (s.snoutLen > 0.0f) {
            MeshKit::Merge(skull, MeshKit::Transformed(MeshKit::Box({s.snout.x * 0.72f, s.snout.y * 0.55f, 0.03f}, s.nose),
                                                       MeshKit::TRS({0.0f, -hs.y * 0.12f, hs.z * 0.65f + s.snoutLen})));
        }
        for (float sx : {-1.0f, 1.0f}) {
            // A cone already stands on its base, but the round ear is centred, so it is raised by
            // 0.3 earLen, leaving its lower edge sunk 0.2 earLen under the attachment point.
            MeshPiece ear = s.pointyEars ? MeshKit::Cone(s.earLen * 0.35f, s.earLen, 4, s.ear)
                                         : MeshKit::Transformed(MeshKit::Ellipsoid({s.earLen * 0.5f, s.earLen * 0.5f, s.earLen * 0.18f}, 6, 3, s.ear),
                                                                MeshKit::TRS({0.0f, s.earLen * 0.3f, 0.0f}));
            // Leans both ears 10 degrees back and 25 outward; the sign of sx mirrors the outward
            // lean.
            MeshKit::Merge(skull, MeshKit::Transformed(ear, MeshKit::TRS({sx * hs.x * 0.3f, hs.y * 0.3f, hs.z * 0.12f}, {-10.0f, 0.0f, -sx * 25.0f})));
            MeshKit::Merge(skull, MeshKit::Transformed(MeshKit::Box(glm::vec3(hs.x * 0.14f), kEyeColor),
                                                       MeshKit::TRS({sx * hs.x * 0.44f, hs.y * 0.1f, hs.z * 0.52f})));
        }
        h.pieces.push_back(Named(std::move(skull), "Skull"));
        // The zone must reach the skull's front or the snout tip, whichever is further. With head
        // length 0.26 and snout 0.2 that is max(0.208, 0.369), so it runs from -0.052 to 0.369.
        float front = std::max(hs.z * 0.8f, hs.z * 0.65f + s.snoutLen), back = -hs.z * 0.2f;
        h.zones.push_back({"Head", ZoneKind::Head, CapsuleZ(std::max(hs.x, hs.y) * 0.55f, back, front), LayerRole::Animal});
        // Scaled from the smallest head dimension so the marker stays inside narrow skulls.
        AddBrain(h, {0.0f, hs.y * 0.1f, hs.z * 0.3f}, std::min({hs.x, hs.y, hs.z}) * 0.22f);
    }

    if (s.jaw && s.snoutLen > 0.0f) {
        const glm::vec3 hs = s.head;
        // The hinge lies behind the snout's root, at 0.5 against 0.65 hs.z, and level with the
        // upper jaw's underside, so turning the part opens the mouth from the back.
        int jaw = AddPart(m, "Jaw", "Head", {0.0f, -hs.y * 0.12f - s.snout.y * 0.12f, hs.z * 0.5f});
        ModelPart& j = m.parts[static_cast<size_t>(jaw)];
        // Measured from the hinge, this ends 0.03 hs.z short of the upper jaw's tip.
        float len = s.snoutLen + hs.z * 0.12f;
        MeshPiece chin = MeshKit::TaperedBox({s.snout.x * 0.85f, s.snout.y * 0.36f}, {s.snout.x * 0.6f, s.snout.y * 0.3f}, len, s.coat);
        chin = MeshKit::Transformed(chin, MeshKit::TRS({0.0f, -s.snout.y * 0.08f, 0.0f}, {90.0f, 0.0f, 0.0f}));
        // The underside lies 0.26 to 0.23 snout heights below the hinge, so this limit catches it
        // and leaves the sides in coat colour.
        PaintBelow(chin, -s.snout.y * 0.2f, s.belly);
        // The tongue's top sits just inside the upper jaw: hidden when shut, red when open.
        MeshKit::Merge(chin, MeshKit::Transformed(MeshKit::Box({s.snout.x * 0.55f, s.snout.y * 0.05f, len * 0.8f}, kMouthColor),
                                                  MeshKit::TRS({0.0f, s.snout.y * 0.1f, len * 0.5f})));
        j.pieces.push_back(Named(std::move(chin), "Jaw"));
    }

    // Added even for a tail of length 0, which then has no mesh but still gives the clips a part
    // to turn.
    int tail = AddPart(m, "Tail", "Body", {0.0f, 0.15f * s.bodyH, -0.48f * s.bodyLen}, {s.tailPitch, 0.0f, 0.0f});
    if (s.tailLen > 0.0f) {
        ModelPart& t = m.parts[static_cast<size_t>(tail)];
        MeshPiece tp = Along(s.tailR, s.tailR * 0.5f, s.tailLen, 5, s.coat, true);
        if (s.bushyTail)
            MeshKit::Merge(tp, MeshKit::Transformed(MeshKit::Ellipsoid({s.tailR * 2.2f, s.tailR * 2.2f, s.tailLen * 0.5f}, 6, 4, s.coat),
                                                    MeshKit::TRS({0.0f, 0.0f, -s.tailLen * 0.55f})));
        t.pieces.push_back(Named(std::move(tp), "Tail"));
    }
    return m;
}

// Same layout rules as the quadruped, but the body hangs from the hip height, and the jaw is a
// separate part in each biped.
ModelDesc AnimalRig::Biped(const BipedSpec& s) {
    ModelDesc m;
    m.name = s.name;
    m.parts.push_back(ModelPart{"Root", -1, {}, {1, 0, 0, 0}, glm::vec3(1.0f), -1, {}, {}, {}, {}});
    int body = AddPart(m, "Body", "Root", {0.0f, s.hipH, 0.0f});
    {
        ModelPart& b = m.parts[static_cast<size_t>(body)];
        MeshPiece torso = MeshKit::Ellipsoid({s.bodyW * 0.5f, s.bodyH * 0.5f, s.bodyLen * 0.5f}, 9, 6, s.coat);
        MeshKit::Merge(torso, MeshKit::Transformed(MeshKit::Ellipsoid({s.bodyW * 0.48f, s.bodyH * 0.5f, s.bodyLen * 0.28f}, 8, 5, s.coat),
                                                   MeshKit::TRS({0.0f, -0.05f * s.bodyH, 0.3f * s.bodyLen})));
        // Dark bands across the back.
        for (size_t i = 0; i + 2 < torso.positions.size(); i += 3) {
            // Whole faces are coloured by their centre, as in PaintBelow.
            glm::vec3 c = (torso.positions[i] + torso.positions[i + 1] + torso.positions[i + 2]) / 3.0f;
            // The sine repeats every 2*pi/4, about 1.57 m, and exceeds 0.55 for about 0.49 m of
            // that. Bands are therefore fixed in metres: a 3.2 m body gets two, and a longer one
            // gets more rather than wider ones.
            if (c.y > 0.1f * s.bodyH && std::sin(c.z * 4.0f) > 0.55f)
                torso.colors[i] = torso.colors[i + 1] = torso.colors[i + 2] = s.stripe;
        }
        PaintBelow(torso, -0.2f * s.bodyH, s.belly);
        b.pieces.push_back(Named(std::move(torso), "Torso"));
        // First in the list for the same reason as on the quadruped: Finish takes the body width
        // from it.
        b.zones.push_back({"Body", ZoneKind::Body, {ShapeKind::Box, glm::vec3(0.0f), {s.bodyW * 1.05f, s.bodyH * 1.05f, s.bodyLen * 1.05f}, 1}, LayerRole::Animal});
        AddLungs(b, {0.0f, 0.05f * s.bodyH, 0.2f * s.bodyLen}, {0.5f * s.bodyW, 0.5f * s.bodyH, 0.3f * s.bodyLen});
    }
    // Equals the height of the leg pivots, 0.1 bodyH under the body centre, so both segments
    // together end at the ground. For hipH 2.6 and bodyH 1.6 it is 2.44, split into about 1.17 and
    // 1.27.
    const float legTop = s.hipH - 0.1f * s.bodyH;
    const float upper = legTop * 0.48f, lower = legTop - upper;
    for (const char* leg : {"LegL", "LegR"}) {
        const std::string name = leg;
        float sx = name[3] == 'L' ? -1.0f : 1.0f;
        int u = AddPart(m, name + "_Upper", "Body", {sx * 0.38f * s.bodyW, -0.1f * s.bodyH, -0.1f * s.bodyLen});
        ModelPart& up = m.parts[static_cast<size_t>(u)];
        MeshPiece thigh = Hanging(s.legR * 0.8f, s.legR * 1.2f, upper * 1.05f, s.coat);
        MeshKit::Merge(thigh, MeshKit::Transformed(MeshKit::Ellipsoid({s.legR * 1.4f, upper * 0.45f, s.legR * 2.2f}, 7, 4, s.coat),
                                                   MeshKit::TRS({0.0f, -upper * 0.35f, 0.05f})));
        up.pieces.push_back(Named(std::move(thigh), "Thigh"));
        up.zones.push_back({name + "_Upper", ZoneKind::Leg, CapsuleY(s.legR * 1.5f, upper), LayerRole::Animal});
        // This may move the parts vector, so `up` is finished with before this point.
        int l = AddPart(m, name + "_Lower", name + "_Upper", {0.0f, -upper, 0.0f});
        ModelPart& lp = m.parts[static_cast<size_t>(l)];
        MeshPiece shin = Hanging(s.legR * 0.45f, s.legR * 0.75f, lower * 0.92f, s.coat);
        // The foot fills the last 0.08 of the lower leg and is pushed forward by 0.9 legR, leaving
        // more of it ahead of the ankle than behind.
        MeshKit::Merge(shin, MeshKit::Transformed(MeshKit::TaperedBox({s.legR * 2.0f, s.legR * 3.8f}, {s.legR * 1.4f, s.legR * 2.6f}, lower * 0.08f, s.stripe),
                                                  MeshKit::TRS({0.0f, -lower, s.legR * 0.9f})));
        lp.pieces.push_back(Named(std::move(shin), "Shin"));
        lp.zones.push_back({name + "_Lower", ZoneKind::Leg, CapsuleY(s.legR * 1.1f, lower), LayerRole::Animal});
    }
    for (const char* arm : {"ArmL", "ArmR"}) {
        float sx = arm[3] == 'L' ? -1.0f : 1.0f;
        // The -30 degree pitch swings the hanging arm forward. Arms get a mesh but no hit zone.
        int a = AddPart(m, arm, "Body", {sx * 0.42f * s.bodyW, -0.15f * s.bodyH, 0.38f * s.bodyLen}, {-30.0f, 0.0f, 0.0f});
        m.parts[static_cast<size_t>(a)].pieces.push_back(Named(Hanging(s.legR * 0.18f, s.legR * 0.28f, s.bodyH * 0.45f, s.coat), "Arm"));
    }
    int neck = AddPart(m, "Neck", "Body", {0.0f, 0.15f * s.bodyH, 0.42f * s.bodyLen}, {-30.0f, 0.0f, 0.0f});
    m.parts[static_cast<size_t>(neck)].pieces.push_back(Named(Along(s.neckR, s.neckR * 0.8f, s.neckLen * 1.1f, 7, s.coat), "Neck"));
    m.parts[static_cast<size_t>(neck)].zones.push_back({"Neck", ZoneKind::Body, CapsuleZ(s.neckR * 1.1f, 0.0f, s.neckLen), LayerRole::Animal});
    // The neck rises 30 degrees and the head turns back 35, leaving it 5 degrees below level.
    int head = AddPart(m, "Head", "Neck", {0.0f, 0.0f, s.neckLen}, {35.0f, 0.0f, 0.0f});
    {
        ModelPart& h = m.parts[static_cast<size_t>(head)];
        const glm::vec3 hs = s.head;
        MeshPiece skull = MeshKit::TaperedBox({hs.x, hs.y * 0.6f}, {hs.x * 0.6f, hs.y * 0.4f}, hs.z, s.coat);
        // Starts 0.15 hs.z behind the pivot and so ends at 0.85 hs.z, the same place the lower jaw
        // ends.
        skull = MeshKit::Transformed(skull, MeshKit::TRS({0.0f, hs.y * 0.1f, -hs.z * 0.15f}, {90.0f, 0.0f, 0.0f}));
        MeshKit::Merge(skull, MeshKit::Transformed(MeshKit::Box({hs.x * 0.75f, hs.y * 0.12f, hs.z * 0.8f}, s.mouth),
                                                   MeshKit::TRS({0.0f, -hs.y * 0.22f, hs.z * 0.3f})));
        for (float sx : {-1.0f, 1.0f}) {
            // Four teeth per side at 0.25, 0.40, 0.55 and 0.70 of the head length.
            for (int k = 0; k < 4; ++k)
                MeshKit::Merge(skull, MeshKit::Transformed(MeshKit::Cone(hs.x * 0.05f, hs.y * 0.14f, 3, s.teeth),
                                                           MeshKit::TRS({sx * hs.x * 0.26f, -hs.y * 0.2f, hs.z * (0.25f + 0.15f * static_cast<float>(k))}, {180.0f, 0.0f, 0.0f})));
            MeshKit::Merge(skull, MeshKit::Transformed(MeshKit::Box(glm::vec3(hs.x * 0.12f), kEyeColor),
                                                       MeshKit::TRS({sx * hs.x * 0.42f, hs.y * 0.3f, hs.z * 0.05f})));
        }
        h.pieces.push_back(Named(std::move(skull), "Skull"));
        h.zones.push_back({"Head", ZoneKind::Head, CapsuleZ(hs.y * 0.5f, -hs.z * 0.25f, hs.z * 0.9f), LayerRole::Animal});
        AddBrain(h, {0.0f, hs.y * 0.2f, 0.0f}, hs.x * 0.18f);
    }
    int jaw = AddPart(m, "Jaw", "Head", {0.0f, -s.head.y * 0.25f, -s.head.z * 0.1f});
    {
        MeshPiece j = MeshKit::TaperedBox({s.head.x * 0.85f, s.head.y * 0.25f}, {s.head.x * 0.55f, s.head.y * 0.18f}, s.head.z * 0.95f, s.coat);
        j = MeshKit::Transformed(j, MeshKit::TRS({0.0f, -s.head.y * 0.1f, 0.0f}, {90.0f, 0.0f, 0.0f}));
        AnimalRig::PaintBelow(j, -s.head.y * 0.15f, s.belly);
        m.parts[static_cast<size_t>(jaw)].pieces.push_back(Named(std::move(j), "Jaw"));
    }
    int t1 = AddPart(m, "Tail", "Body", {0.0f, 0.1f * s.bodyH, -0.45f * s.bodyLen}, {-6.0f, 0.0f, 0.0f});
    m.parts[static_cast<size_t>(t1)].pieces.push_back(Named(Along(s.tailR, s.tailR * 0.55f, s.tailLen * 0.52f, 7, s.coat, true), "Tail"));
    // This zone covers the first tail segment; the second has none. The negative end is fine
    // because CapsuleZ orders nothing itself.
    m.parts[static_cast<size_t>(t1)].zones.push_back({"Tail", ZoneKind::Body, CapsuleZ(s.tailR, 0.0f, -s.tailLen * 0.5f), LayerRole::Animal});
    // The pivot is at half the tail length while the first mesh runs to 0.52, so the segments
    // overlap at the bend. As a child of Tail it follows each swing without tracks of its own.
    int t2 = AddPart(m, "Tail2", "Tail", {0.0f, 0.0f, -s.tailLen * 0.5f}, {4.0f, 0.0f, 0.0f});
    m.parts[static_cast<size_t>(t2)].pieces.push_back(Named(Along(s.tailR * 0.55f, 0.02f, s.tailLen * 0.5f, 6, s.coat, true), "TailTip"));
    return m;
}

// Call this once the species has added its last part, since the bounds and the part lookups see
// just what exists now. `stride` is the walk cycle in seconds.
void AnimalRig::Finish(ModelDesc& m, float stride) {
    glm::vec3 lo, hi;
    m.Bounds(lo, hi);
    // The gap is 12 % of the height but at least 0.3 m: a 1 m animal gets its marker at 1.3, a 4 m
    // one at 4.48. On Root it ignores the body's bobbing.
    m.parts[0].markers.push_back({"HealthBar", {0.0f, hi.y + std::max(0.3f, hi.y * 0.12f), 0.0f}, glm::quat(1, 0, 0, 0), {}});

    // The pointer stays valid because no parts are added from here on; the fallbacks below cover a
    // model without a Body or its zones.
    const ModelPart* body = m.FindPart("Body") >= 0 ? &m.parts[static_cast<size_t>(m.FindPart("Body"))] : nullptr;
    const float bodyY = body ? body->position.y : 1.0f;
    const float bodyW = body && !body->zones.empty() ? body->zones[0].collider.size.x : 0.5f;
    const bool biped = m.FindPart("LegL_Upper") >= 0;

    // ClipKit adds nothing for a part that is missing, so Trunk1, arms or jaw can be named here
    // without checking the species.
    AnimClip idle{"Idle", 4.0f, true, {}, {}};
    ClipKit::SineRot(idle, m, "Neck", {4.0f, 0.0f, 0.0f}, 0.0f);
    ClipKit::SineRot(idle, m, "Head", {0.0f, 10.0f, 0.0f}, 0.25f);
    ClipKit::SineRot(idle, m, "Tail", {0.0f, 14.0f, 0.0f}, 0.0f, 2);
    ClipKit::SineRot(idle, m, "Trunk1", {6.0f, 0.0f, 0.0f}, 0.1f);
    // The half wave keeps the angle at or above zero, so the jaw opens and never turns up through
    // the skull.
    ClipKit::SineRot(idle, m, "Jaw", {4.0f, 0.0f, 0.0f}, 0.0f, 1, true);
    // Breathing: the chest swells by 2 to 2.5 % halfway and is back at rest when the loop
    // restarts.
    ClipKit::Scale(idle, m, "Body", {0.0f, 2.0f, 4.0f}, {glm::vec3(1.0f), {1.02f, 1.025f, 1.0f}, glm::vec3(1.0f)});

    // Builds either gait from the same waves. Whole numbers of cycles make the last pose equal the
    // first, so the loop has no jump.
    auto gait = [&](const std::string& name, float length, float swing, float knee, bool run) {
        AnimClip c{name, length, true, {}, {}};
        for (const LegPhase& lp : kLegs) {
            std::string leg = lp.leg;
            if (m.FindPart(leg + "_Upper") < 0) continue;
            // The lower leg below runs a quarter cycle ahead of this phase with a half wave: it
            // bends in one direction for half the cycle and is straight for the rest.
            float ph = run ? lp.run : lp.walk;
            ClipKit::SineRot(c, m, leg + "_Upper", {swing, 0.0f, 0.0f}, ph);
            // Front knees fold back, hocks fold forward.
            ClipKit::SineRot(c, m, leg + "_Lower", {lp.hind ? -knee : knee, 0.0f, 0.0f}, ph + 0.25f, 1, true);
        }
        // A walk, or any biped gait, lifts the body twice per cycle, once per step; a running
        // quadruped bounds once. At a body height of 0.75 the run moves it 0.0375 up and down.
        ClipKit::SinePos(c, m, "Body", {0.0f, bodyY * (run ? 0.05f : 0.02f), 0.0f}, 0.0f, biped || !run ? 2 : 1);
        if (run) ClipKit::SineRot(c, m, "Body", {biped ? 3.0f : 6.0f, 0.0f, 0.0f}, 0.1f);
        ClipKit::SineRot(c, m, "Neck", {run ? 9.0f : 5.0f, 0.0f, 0.0f}, 0.3f, 2);
        ClipKit::SineRot(c, m, "Tail", {run ? 10.0f : 4.0f, run ? 6.0f : 12.0f, 0.0f}, 0.2f);
        ClipKit::SineRot(c, m, "Trunk1", {run ? 14.0f : 8.0f, 0.0f, 0.0f}, 0.4f);
        ClipKit::SineRot(c, m, "ArmL", {8.0f, 0.0f, 0.0f}, 0.0f);
        ClipKit::SineRot(c, m, "ArmR", {8.0f, 0.0f, 0.0f}, 0.5f);
        return c;
    };
    // A stride of 1.6 s gives a run cycle of 0.88 s, with wider swings and deeper knee bends than
    // the walk.
    AnimClip walk = gait("Walk", stride, biped ? 18.0f : 22.0f, 32.0f, false);
    AnimClip run = gait("Run", stride * 0.55f, biped ? 32.0f : 42.0f, 60.0f, true);

    // Death: legs buckle, the body rolls onto its side and lies still; the object is hidden by OnHide.
    AnimClip death{"Death", 9.0f, false, {}, {}};
    const std::vector<float> dt = {0.0f, 0.3f, 0.7f, 1.1f, 1.4f, 9.0f};
    // Turns about Root, which is on the ground, so the whole animal tips over sideways rather than
    // spinning about its middle.
    ClipKit::Rot(death, m, "Root", dt, {{0, 0, 0}, {0, 0, 0}, {0, 0, 35}, {0, 0, 80}, {0, 0, 90}, {0, 0, 90}});
    // Sinks first as the legs give way, then rises. At 90 degrees the body's axis would lie at
    // ground level, and 0.45 of the zone width, roughly half the body, lifts it to rest on its
    // flank.
    ClipKit::Pos(death, m, "Root", dt,
                 {{0, 0, 0}, {0, -0.12f * bodyY, 0}, {0, -0.05f * bodyY, 0}, {0, 0.3f * bodyW, 0}, {0, 0.45f * bodyW, 0}, {0, 0.45f * bodyW, 0}});
    // The legs fold hardest at 0.3 s, before the roll starts, and relax by 1.4 s when it ends. The
    // repeated pose at 9 s holds them still.
    const std::vector<float> lt = {0.0f, 0.3f, 1.4f, 9.0f};
    for (const LegPhase& lp : kLegs) {
        std::string leg = lp.leg;
        ClipKit::Rot(death, m, leg + "_Upper", lt, {{0, 0, 0}, {lp.hind ? -20.0f : 25.0f, 0, 0}, {lp.hind ? -10.0f : 12.0f, 0, 0}, {lp.hind ? -10.0f : 12.0f, 0, 0}});
        ClipKit::Rot(death, m, leg + "_Lower", lt, {{0, 0, 0}, {lp.hind ? 40.0f : -45.0f, 0, 0}, {lp.hind ? 10.0f : -10.0f, 0, 0}, {lp.hind ? 10.0f : -10.0f, 0, 0}});
    }
    ClipKit::Rot(death, m, "Neck", {0.0f, 0.7f, 1.4f, 9.0f}, {{0, 0, 0}, {18, 0, 0}, {30, 0, -10}, {30, 0, -10}});
    ClipKit::Rot(death, m, "Jaw", {0.0f, 0.5f, 9.0f}, {{0, 0, 0}, {18, 0, 0}, {18, 0, 0}});
    // Fires 0.1 s after the body has come to rest at 1.4 s; move it if the fall is retimed.
    ClipKit::Event(death, 1.5f, "OnDeath");
    ClipKit::Event(death, 8.5f, "OnHide");  // 7 s after OnDeath, the same moment the death effect hides the animal

    // Lunge: the last leap of a charge, played slowly while the animal closes in.
    AnimClip lunge{"Lunge", 1.0f, false, {}, {}};
    const std::vector<float> gt = {0.0f, 0.5f, 1.0f};
    ClipKit::Rot(lunge, m, "Body", gt, {{0, 0, 0}, {8, 0, 0}, {4, 0, 0}});
    ClipKit::Rot(lunge, m, "Neck", gt, {{0, 0, 0}, {25, 0, 0}, {25, 0, 0}});
    ClipKit::Rot(lunge, m, "Jaw", gt, {{0, 0, 0}, {30, 0, 0}, {30, 0, 0}});
    ClipKit::Rot(lunge, m, "Tail", gt, {{0, 0, 0}, {-15, 0, 0}, {-15, 0, 0}});
    ClipKit::Rot(lunge, m, "Trunk1", gt, {{0, 0, 0}, {-40, 0, 0}, {-40, 0, 0}});
    for (const LegPhase& lp : kLegs) {
        std::string leg = lp.leg;
        if (biped && !lp.hind) continue;
        // A negative angle swings a hanging leg forward, a positive one back: front legs reach out
        // while hind legs push off.
        float reach = lp.hind ? 30.0f : -40.0f;
        // A biped leaps in mid-stride instead, left leg forward and right leg back, although both
        // rows are marked hind.
        if (biped) reach = leg == "LegL" ? -30.0f : 25.0f;
        ClipKit::Rot(lunge, m, leg + "_Upper", gt, {{0, 0, 0}, {reach, 0, 0}, {reach * 0.8f, 0, 0}});
    }

    // Attack: rear back, strike; OnAttack at the strike.
    AnimClip attack{"Attack", 1.2f, false, {}, {}};
    const std::vector<float> at = {0.0f, 0.35f, 0.5f, 0.8f, 1.2f};
    ClipKit::Rot(attack, m, "Neck", at, {{0, 0, 0}, {-25, 0, 0}, {30, 0, 0}, {10, 0, 0}, {0, 0, 0}});
    ClipKit::Rot(attack, m, "Head", at, {{0, 0, 0}, {-10, 0, 0}, {20, 0, 0}, {5, 0, 0}, {0, 0, 0}});
    // Wide open at the rear-back key and shut at 0.5 s, the moment of the bite.
    ClipKit::Rot(attack, m, "Jaw", at, {{0, 0, 0}, {35, 0, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}});
    ClipKit::Rot(attack, m, "Trunk1", at, {{0, 0, 0}, {-60, 0, 0}, {20, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    ClipKit::Rot(attack, m, "Body", at, {{0, 0, 0}, {-8, 0, 0}, {6, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // Bipeds have no such parts, so these tracks are skipped for them.
    for (const char* leg : {"LegFL", "LegFR"})
        ClipKit::Rot(attack, m, std::string(leg) + "_Upper", at, {{0, 0, 0}, {-35, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // Must match the strike key in `at`, or the hit will not line up with the motion.
    ClipKit::Event(attack, 0.5f, "OnAttack");

    // Replaces the whole clip list, so any clip added before Finish is lost; add species clips
    // afterwards.
    m.clips = {std::move(idle), std::move(walk), std::move(run), std::move(death), std::move(lunge), std::move(attack)};
}

}  // namespace qm
