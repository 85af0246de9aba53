/*
 * Turns a species value into a complete model built from simple shapes. Each builder fills a spec
 * with proportions and colours, lets AnimalRig make the base model from it, and calls
 * AnimalRig::Finish last, once the model has all its pieces and parts. In between, all but the
 * dinosaur's builder hang species details on parts found by name. Such details are placed in the
 * frame of their own part, with y up, z forward and x to the side, and angles in degrees. Nothing
 * is kept between calls; the Build overloads choose the builder and fall back to the deer.
 */
#include "game/models/AnimalModels.h"

#include <algorithm>
#include <cmath>

#include <engine/core/Log.h>

#include "game/models/MeshKit.h"
#include "game/models/detail/AnimalRig.h"

namespace qm {
namespace {

using MK = MeshKit;

MeshPiece Piece(MeshPiece p, const char* name) {
    p.name = name;
    return p;
}

// A part name the model does not have drops the piece without a log, so a misspelt name shows only
// as a missing detail.
void AddTo(ModelDesc& m, const std::string& part, MeshPiece piece) {
    int i = m.FindPart(part);
    if (i >= 0) m.parts[static_cast<size_t>(i)].pieces.push_back(std::move(piece));
}

// Branching antler: a main beam with tines, mirrored for the left side.
MeshPiece DeerAntler(float sx, float size, const glm::vec4& c) {
    MeshPiece a = MK::Transformed(MK::Cylinder(0.022f * size, 0.012f * size, 0.45f * size, 4, c), MK::TRS({0, 0, 0}, {-20, 0, sx * -30}));
    // The beam's far end, found by sending the cylinder's top through the beam's own transform;
    // the two lines must change together or the tines leave the beam.
    glm::vec3 tip = glm::vec3(MK::TRS({0, 0, 0}, {-20, 0, sx * -30}) * glm::vec4(0, 0.45f * size, 0, 1));
    for (int k = 0; k < 3; ++k) {
        // Tines sit at 0.3, 0.55 and 0.8 of the beam and pitch by -45, -35 and -25 degrees, so the
        // higher ones lean back less.
        float f = 0.3f + 0.25f * static_cast<float>(k);
        glm::vec3 at = tip * f;
        MK::Merge(a, MK::Transformed(MK::Cone(0.012f * size, 0.2f * size, 4, c), MK::TRS(at, {-45.0f + 10.0f * static_cast<float>(k), 0, sx * -8})));
    }
    return a;
}

ModelDesc Deer() {
    QuadSpec s;
    s.name = "Deer";
    s.shoulder = 1.05f; s.bodyLen = 1.45f; s.bodyW = 0.42f; s.bodyH = 0.5f; s.legR = 0.045f;
    s.neckLen = 0.55f; s.neckR = 0.1f; s.neckPitch = -50.0f; s.head = {0.16f, 0.18f, 0.24f};
    s.snoutLen = 0.16f; s.snout = {0.09f, 0.09f}; s.earLen = 0.14f; s.tailLen = 0.12f; s.tailR = 0.04f;
    s.coat = MK::Rgb(150, 98, 56); s.belly = MK::Rgb(228, 210, 180); s.leg = MK::Rgb(130, 86, 50); s.ear = s.coat;
    s.stride = 1.0f;
    // The base model has to exist before AddTo runs, since AddTo looks its parts up by name.
    ModelDesc m = AnimalRig::Quadruped(s);
    const glm::vec4 bone = MK::Rgb(214, 196, 160);
    MeshPiece antlers = DeerAntler(-1.0f, 1.0f, bone);
    // The right antler is merged 0.1 to the side of the left one; the -0.05 shift below then
    // centres the pair, with roots at x -0.05 and 0.05.
    MK::Merge(antlers, MK::Transformed(DeerAntler(1.0f, 1.0f, bone), MK::TRS({0.1f, 0, 0})));
    AddTo(m, "Head", Piece(MK::Transformed(antlers, MK::TRS({-0.05f, 0.08f, 0.05f})), "Antlers"));
    AddTo(m, "Tail", Piece(MK::Transformed(MK::Ellipsoid({0.05f, 0.03f, 0.06f}, 5, 3, MK::Rgb(245, 240, 230)), MK::TRS({0, 0.01f, -0.06f})), "Scut"));
    AnimalRig::Finish(m, s.stride);
    return m;
}

ModelDesc Moose() {
    QuadSpec s;
    s.name = "Moose";
    s.shoulder = 1.9f; s.bodyLen = 2.3f; s.bodyW = 0.75f; s.bodyH = 0.95f; s.legR = 0.085f;
    s.neckLen = 0.55f; s.neckR = 0.22f; s.neckPitch = -25.0f; s.headTilt = 30.0f; s.head = {0.3f, 0.32f, 0.4f};
    s.snoutLen = 0.35f; s.snout = {0.22f, 0.24f}; s.earLen = 0.2f; s.tailLen = 0.1f; s.tailR = 0.05f;
    s.coat = MK::Rgb(74, 52, 36); s.belly = MK::Rgb(58, 42, 30); s.leg = MK::Rgb(150, 130, 108); s.ear = s.coat;
    s.nose = MK::Rgb(50, 36, 26); s.stride = 1.3f;
    ModelDesc m = AnimalRig::Quadruped(s);
    const glm::vec4 bone = MK::Rgb(196, 176, 140);
    // One palmate antler built for the right side, mirrored for the left.
    MeshPiece palm = MK::Transformed(MK::Box({0.55f, 0.05f, 0.4f}, bone), MK::TRS({0.35f, 0.0f, 0.0f}));
    // A short beam laid along x joins the skull to the palm: the palm's inner edge is at 0.35 -
    // 0.275 = 0.075, and the beam's length of 0.12 reaches into it.
    MK::Merge(palm, MK::Transformed(MK::Cylinder(0.04f, 0.035f, 0.12f, 4, bone), MK::TRS({0.0f, 0.0f, 0.0f}, {0, 0, -90})));
    // The tines stand near the palm's outer edge (x 0.625) at z -0.16, -0.055, 0.05 and 0.155, all
    // within its half depth of 0.2.
    for (int k = 0; k < 4; ++k)
        MK::Merge(palm, MK::Transformed(MK::Cone(0.025f, 0.16f, 4, bone),
                                        MK::TRS({0.6f, 0.0f, -0.16f + 0.105f * static_cast<float>(k)}, {0, 0, -55})));
    MK::Merge(palm, MK::Transformed(MK::Cone(0.025f, 0.14f, 4, bone), MK::TRS({0.3f, 0.0f, 0.2f}, {60, 0, 0})));
    MeshPiece antlers;
    // The rightmost matrix acts first: x is flipped while the palm is still at its root, then tilt
    // and offset take the sign of sx. Both palms so rise outward, from roots 0.08 off the centre
    // line.
    for (float sx : {-1.0f, 1.0f})
        MK::Merge(antlers, MK::Transformed(palm, MK::TRS({sx * 0.08f, 0.0f, 0.0f}, {0, 0, sx * 28.0f}) * MK::TRS({}, {}, {sx, 1.0f, 1.0f})));
    AddTo(m, "Head", Piece(MK::Transformed(antlers, MK::TRS({0, 0.12f, 0.05f})), "Antlers"));
    // The half turn about x points the cone downward, to hang below the head.
    AddTo(m, "Head", Piece(MK::Transformed(MK::Cone(0.06f, 0.25f, 4, s.coat), MK::TRS({0, -0.12f, 0.15f}, {180, 0, 0})), "Bell"));
    // Hung on Body rather than Neck, so it stays over the shoulders when the neck turns.
    AddTo(m, "Body", Piece(MK::Transformed(MK::Ellipsoid({0.3f, 0.25f, 0.45f}, 7, 4, s.coat), MK::TRS({0, 0.35f, 0.55f})), "Hump"));
    AnimalRig::Finish(m, s.stride);
    return m;
}

ModelDesc Bear() {
    QuadSpec s;
    s.name = "Bear";
    s.jaw = true;
    s.shoulder = 1.1f; s.bodyLen = 1.8f; s.bodyW = 0.8f; s.bodyH = 0.8f; s.legR = 0.11f;
    s.neckLen = 0.3f; s.neckR = 0.24f; s.neckPitch = -10.0f; s.headTilt = 15.0f; s.head = {0.34f, 0.32f, 0.34f};
    s.snoutLen = 0.18f; s.snout = {0.16f, 0.14f}; s.earLen = 0.1f; s.pointyEars = false; s.tailLen = 0.08f; s.tailR = 0.05f;
    s.coat = MK::Rgb(92, 62, 40); s.belly = MK::Rgb(78, 52, 34); s.leg = MK::Rgb(70, 46, 30); s.ear = s.coat;
    s.foot = MK::Rgb(40, 30, 24); s.stride = 1.2f;
    ModelDesc m = AnimalRig::Quadruped(s);
    AddTo(m, "Body", Piece(MK::Transformed(MK::Ellipsoid({0.36f, 0.25f, 0.4f}, 7, 4, s.coat), MK::TRS({0, 0.3f, 0.45f})), "Hump"));
    AddTo(m, "Head", Piece(MK::Transformed(MK::Box({0.13f, 0.1f, 0.1f}, MK::Rgb(150, 112, 78)), MK::TRS({0, -0.05f, 0.33f})), "Muzzle"));
    AnimalRig::Finish(m, s.stride);
    return m;
}

ModelDesc Fox() {
    QuadSpec s;
    s.name = "Fox";
    s.jaw = true;
    s.shoulder = 0.38f; s.bodyLen = 0.6f; s.bodyW = 0.17f; s.bodyH = 0.2f; s.legR = 0.018f;
    s.neckLen = 0.14f; s.neckR = 0.05f; s.neckPitch = -40.0f; s.headTilt = 10.0f; s.head = {0.1f, 0.09f, 0.11f};
    s.snoutLen = 0.09f; s.snout = {0.045f, 0.04f}; s.earLen = 0.07f; s.tailLen = 0.4f; s.tailR = 0.03f; s.bushyTail = true; s.tailPitch = -15.0f;
    s.coat = MK::Rgb(204, 98, 32); s.belly = MK::Rgb(240, 232, 220); s.leg = MK::Rgb(48, 32, 24); s.ear = MK::Rgb(60, 36, 24);
    s.stride = 0.55f;
    ModelDesc m = AnimalRig::Quadruped(s);
    // A pitch of -90 turns the cone from up to backward, along the tail. It starts at 0.38 of the
    // tail's 0.4 length, so the two overlap and leave no gap; a new tailLen needs a new offset
    // here.
    AddTo(m, "Tail", Piece(MK::Transformed(MK::Cone(0.05f, 0.1f, 5, MK::Rgb(245, 240, 232)), MK::TRS({0, 0, -0.38f}, {-90, 0, 0})), "TailTip"));
    AnimalRig::Finish(m, s.stride);
    return m;
}

ModelDesc Wolf() {
    QuadSpec s;
    s.name = "Wolf";
    s.jaw = true;
    s.shoulder = 0.8f; s.bodyLen = 1.1f; s.bodyW = 0.32f; s.bodyH = 0.38f; s.legR = 0.035f;
    s.neckLen = 0.28f; s.neckR = 0.11f; s.neckPitch = -25.0f; s.headTilt = 12.0f; s.head = {0.18f, 0.17f, 0.2f};
    s.snoutLen = 0.15f; s.snout = {0.08f, 0.07f}; s.earLen = 0.1f; s.tailLen = 0.45f; s.tailR = 0.04f; s.bushyTail = true; s.tailPitch = -35.0f;
    s.coat = MK::Rgb(120, 116, 110); s.belly = MK::Rgb(205, 200, 190); s.leg = MK::Rgb(150, 144, 136); s.ear = MK::Rgb(90, 86, 82);
    s.stride = 0.8f;
    ModelDesc m = AnimalRig::Quadruped(s);
    // In the coat's colour and thicker than the neck (0.15 against neckR 0.11), so it reads as fur
    // and moves with the neck.
    AddTo(m, "Neck", Piece(MK::Transformed(MK::Ellipsoid({0.15f, 0.14f, 0.2f}, 6, 4, s.coat), MK::TRS({0, 0.02f, 0.1f})), "Ruff"));
    AnimalRig::Finish(m, s.stride);
    return m;
}

ModelDesc Boar() {
    QuadSpec s;
    s.name = "Boar";
    s.shoulder = 0.85f; s.bodyLen = 1.3f; s.bodyW = 0.5f; s.bodyH = 0.6f; s.legR = 0.05f;
    s.neckLen = 0.22f; s.neckR = 0.22f; s.neckPitch = 5.0f; s.headTilt = 15.0f; s.head = {0.26f, 0.3f, 0.3f};
    s.snoutLen = 0.22f; s.snout = {0.14f, 0.13f}; s.earLen = 0.1f; s.tailLen = 0.2f; s.tailR = 0.02f; s.tailPitch = -60.0f;
    s.coat = MK::Rgb(70, 56, 46); s.belly = MK::Rgb(58, 46, 38); s.leg = MK::Rgb(52, 42, 36); s.ear = s.coat;
    s.nose = MK::Rgb(150, 110, 100); s.stride = 0.75f;
    ModelDesc m = AnimalRig::Quadruped(s);
    const glm::vec4 ivory = MK::Rgb(236, 228, 206);
    // Position and roll both take the sign of sx, which makes each tusk lean outward on its own
    // side; the pitch is shared.
    for (float sx : {-1.0f, 1.0f})
        AddTo(m, "Head", Piece(MK::Transformed(MK::Cone(0.018f, 0.12f, 4, ivory), MK::TRS({sx * 0.07f, -0.08f, 0.38f}, {-30, 0, sx * -25.0f})), "Tusk"));
    // The half turn about y swaps the wedge's front and back ends along the spine.
    AddTo(m, "Body", Piece(MK::Transformed(MK::Wedge({0.12f, 0.12f, 0.9f}, MK::Rgb(40, 32, 28)), MK::TRS({0, 0.3f, 0.05f}, {0, 180, 0})), "Bristles"));
    AnimalRig::Finish(m, s.stride);
    return m;
}

ModelDesc Lion() {
    QuadSpec s;
    s.name = "Lion";
    s.jaw = true;
    s.shoulder = 1.1f; s.bodyLen = 1.75f; s.bodyW = 0.55f; s.bodyH = 0.6f; s.legR = 0.07f;
    s.neckLen = 0.35f; s.neckR = 0.16f; s.neckPitch = -25.0f; s.headTilt = 15.0f; s.head = {0.3f, 0.3f, 0.32f};
    s.snoutLen = 0.13f; s.snout = {0.16f, 0.13f}; s.earLen = 0.08f; s.pointyEars = false; s.tailLen = 0.8f; s.tailR = 0.03f; s.tailPitch = -40.0f;
    s.coat = MK::Rgb(200, 150, 84); s.belly = MK::Rgb(226, 190, 132); s.leg = MK::Rgb(190, 140, 78); s.ear = s.coat;
    s.stride = 1.1f;
    ModelDesc m = AnimalRig::Quadruped(s);
    const glm::vec4 mane = MK::Rgb(120, 66, 30);
    // Wider than both the neck (radius 0.16) and half the head's width (0.15), so the mane shows
    // around the skull from the front.
    AddTo(m, "Neck", Piece(MK::Transformed(MK::Ellipsoid({0.32f, 0.36f, 0.22f}, 8, 5, mane), MK::TRS({0, 0.03f, 0.2f})), "Mane"));
    // The offset repeats tailLen, 0.8, as a literal to put the tuft at the tail's end; change both
    // together.
    AddTo(m, "Tail", Piece(MK::Transformed(MK::Ellipsoid({0.05f, 0.05f, 0.08f}, 5, 3, mane), MK::TRS({0, 0, -0.8f})), "Tuft"));
    AnimalRig::Finish(m, s.stride);
    return m;
}

ModelDesc Zebra() {
    QuadSpec s;
    s.name = "Zebra";
    s.shoulder = 1.35f; s.bodyLen = 1.9f; s.bodyW = 0.5f; s.bodyH = 0.65f; s.legR = 0.05f;
    s.neckLen = 0.7f; s.neckR = 0.14f; s.neckPitch = -42.0f; s.headTilt = 35.0f; s.head = {0.2f, 0.24f, 0.3f};
    s.snoutLen = 0.32f; s.snout = {0.13f, 0.14f}; s.earLen = 0.14f; s.tailLen = 0.5f; s.tailR = 0.025f; s.tailPitch = -65.0f;
    const glm::vec4 white = MK::Rgb(238, 236, 228), black = MK::Rgb(26, 24, 24);
    s.coat = white; s.belly = white; s.leg = white; s.ear = white; s.nose = black; s.stride = 1.1f;
    ModelDesc m = AnimalRig::Quadruped(s);
    // Stripes: slightly larger dark rings around body, neck and legs.
    MeshPiece stripes;
    for (int k = 0; k < 9; ++k) {
        // Nine rings spaced evenly and symmetrically about the body's centre, from -0.38 to 0.38
        // of its length: z -0.722 to 0.722 here.
        float z = -0.38f * s.bodyLen + static_cast<float>(k) * 0.095f * s.bodyLen;
        float t = z / (0.5f * s.bodyLen);
        // Follows an ellipse's outline, so rings shrink toward the ends, plus a margin that keeps
        // them outside the coat. At the middle t is 0 and f is 1.06; at the end rings t is 0.76
        // and f about 0.70. The max keeps the root's argument from going negative if the rings are
        // spread past the body.
        float f = std::sqrt(std::max(0.0f, 1.0f - t * t)) * 1.04f + 0.02f;
        // Scale acts in the cylinder's own axes before the pitch of 90 lays it along the body, so
        // the third factor, bodyH, ends up vertical. The middle ring gets a half width of about
        // 0.276 against the body's 0.25.
        MK::Merge(stripes, MK::Transformed(MK::Cylinder(1.0f, 1.0f, 0.045f, 8, black),
                                           MK::TRS({0, 0.02f, z}, {90, 0, k % 2 ? 8.0f : -8.0f}, {s.bodyW * 0.52f * f, 1.0f, s.bodyH * 0.52f * f})));
    }
    AddTo(m, "Body", Piece(std::move(stripes), "Stripes"));
    MeshPiece neck;
    for (int k = 0; k < 4; ++k)
        MK::Merge(neck, MK::Transformed(MK::Cylinder(s.neckR * 1.06f, s.neckR * 1.06f, 0.05f, 6, black),
                                        MK::TRS({0, 0, 0.1f + 0.15f * static_cast<float>(k)}, {90, 0, 0})));
    // The upright mane: centred at half of neckLen so it runs the neck's whole length, and at
    // height neckR so half of it stands above the surface. It shares the stripes' piece because
    // the colour is the same.
    MK::Merge(neck, MK::Transformed(MK::Box({0.04f, 0.1f, s.neckLen}, black), MK::TRS({0, s.neckR, s.neckLen * 0.5f})));
    AddTo(m, "Neck", Piece(std::move(neck), "NeckStripes"));
    // The names must match the rig's upper leg parts, or AddTo skips the rings. Legs hang along
    // -y, so the rings go at -0.1, -0.22 and -0.34, and 1.25 times legR keeps them outside the
    // skin.
    for (const char* leg : {"LegFL_Upper", "LegFR_Upper", "LegBL_Upper", "LegBR_Upper"}) {
        MeshPiece rings;
        for (int k = 0; k < 3; ++k)
            MK::Merge(rings, MK::Transformed(MK::Cylinder(s.legR * 1.25f, s.legR * 1.25f, 0.04f, 6, black), MK::TRS({0, -0.1f - 0.12f * static_cast<float>(k), 0})));
        AddTo(m, leg, Piece(std::move(rings), "LegStripes"));
    }
    // Starts at the tail's end; the -0.5 repeats tailLen and does not follow it.
    AddTo(m, "Tail", Piece(MK::Transformed(MK::Cone(0.05f, 0.18f, 4, black), MK::TRS({0, 0, -0.5f}, {-90, 0, 0})), "Switch"));
    AnimalRig::Finish(m, s.stride);
    return m;
}

ModelDesc Rhino() {
    QuadSpec s;
    s.name = "Rhino";
    s.shoulder = 1.7f; s.bodyLen = 2.8f; s.bodyW = 1.1f; s.bodyH = 1.15f; s.legR = 0.13f;
    s.neckLen = 0.4f; s.neckR = 0.38f; s.neckPitch = 10.0f; s.headTilt = 25.0f; s.head = {0.45f, 0.5f, 0.6f};
    s.snoutLen = 0.35f; s.snout = {0.32f, 0.3f}; s.earLen = 0.16f; s.tailLen = 0.4f; s.tailR = 0.03f; s.tailPitch = -70.0f;
    s.coat = MK::Rgb(128, 124, 118); s.belly = MK::Rgb(110, 106, 100); s.leg = MK::Rgb(118, 114, 108); s.ear = s.coat;
    s.nose = MK::Rgb(90, 86, 82); s.foot = MK::Rgb(80, 76, 72); s.stride = 1.5f;
    ModelDesc m = AnimalRig::Quadruped(s);
    const glm::vec4 horn = MK::Rgb(170, 160, 140);
    // The long front horn; the shorter one merged next stands behind it, at z 0.58 against 0.82,
    // and both lean back.
    MeshPiece horns = MK::Transformed(MK::Cone(0.1f, 0.5f, 5, horn), MK::TRS({0, 0.02f, 0.82f}, {-40, 0, 0}));
    MK::Merge(horns, MK::Transformed(MK::Cone(0.07f, 0.22f, 5, horn), MK::TRS({0, 0.12f, 0.58f}, {-35, 0, 0})));
    AddTo(m, "Head", Piece(std::move(horns), "Horns"));
    AddTo(m, "Body", Piece(MK::Transformed(MK::Ellipsoid({0.45f, 0.3f, 0.5f}, 7, 4, s.coat), MK::TRS({0, 0.38f, 0.7f})), "Shoulders"));
    AnimalRig::Finish(m, s.stride);
    return m;
}

ModelDesc Elephant() {
    QuadSpec s;
    s.name = "Elephant";
    s.shoulder = 3.0f; s.bodyLen = 3.3f; s.bodyW = 1.6f; s.bodyH = 1.9f; s.legR = 0.3f;
    s.neckLen = 0.45f; s.neckR = 0.6f; s.neckPitch = -5.0f; s.headTilt = 10.0f; s.head = {0.95f, 1.1f, 1.0f};
    // Snout and ears get zero length because the trunk and the ear flaps are built by hand below.
    s.snoutLen = 0.0f; s.earLen = 0.0f; s.tailLen = 0.9f; s.tailR = 0.05f; s.tailPitch = -70.0f;
    s.coat = MK::Rgb(140, 134, 130); s.belly = MK::Rgb(124, 118, 114); s.leg = MK::Rgb(132, 126, 122); s.ear = s.coat;
    s.foot = MK::Rgb(196, 190, 180); s.stride = 1.8f;
    ModelDesc m = AnimalRig::Quadruped(s);
    // Ears: broad flat flaps behind the skull.
    for (float sx : {-1.0f, 1.0f})
        AddTo(m, "Head", Piece(MK::Transformed(MK::Ellipsoid({0.6f, 0.7f, 0.06f}, 8, 4, MK::Rgb(150, 136, 136)),
                                               MK::TRS({sx * 0.75f, 0.05f, 0.05f}, {0, sx * 35.0f, 0})), "Ear"));
    const glm::vec4 ivory = MK::Rgb(240, 232, 214);
    // A pitch of 110 swings the cone from upright to forward and about 20 degrees below level,
    // relative to the head.
    for (float sx : {-1.0f, 1.0f})
        AddTo(m, "Head", Piece(MK::Transformed(MK::Cone(0.07f, 0.9f, 5, ivory), MK::TRS({sx * 0.25f, -0.4f, 0.55f}, {110, 0, sx * 10.0f})), "Tusk"));
    // Trunk: three segments hanging from the face, so clips can curl it.
    int t1 = AnimalRig::AddPart(m, "Trunk1", "Head", {0, -0.15f, 0.75f}, {70, 0, 0});
    // Each segment is a child of the one before, so pitches add up: 70, 85 and 95 degrees from the
    // head's forward axis, which leaves the last one hanging just past vertical. Bending one
    // segment carries those below it along.
    int t2 = AnimalRig::AddPart(m, "Trunk2", "Trunk1", {0, 0, 0.6f}, {15, 0, 0});
    int t3 = AnimalRig::AddPart(m, "Trunk3", "Trunk2", {0, 0, 0.55f}, {10, 0, 0});
    // Four radii for three segments: each ends with the radius the next begins with, so the taper
    // has no steps.
    const float radii[4] = {0.2f, 0.15f, 0.11f, 0.07f};
    // The first two are 0.02 longer than the spacing of the joints (0.6 and 0.55), so neighbours
    // overlap and a bend opens no gap.
    const float lengths[3] = {0.62f, 0.57f, 0.5f};
    const int parts[3] = {t1, t2, t3};
    for (int k = 0; k < 3; ++k) {
        MeshPiece seg = MK::Transformed(MK::Cylinder(radii[k], radii[k + 1], lengths[k], 6, s.coat), MK::TRS({0, 0, 0}, {90, 0, 0}));
        seg.name = "Trunk";
        m.parts[static_cast<size_t>(parts[k])].pieces.push_back(std::move(seg));
    }
    // Hits on the upper trunk count as head hits. The capsule lies along z, centred near the
    // middle of the 0.62 segment, with the segment's root radius of 0.2. The two lower segments
    // get no zone here.
    m.parts[static_cast<size_t>(t1)].zones.push_back({"Trunk", ZoneKind::Head, {ShapeKind::Capsule, {0, 0, 0.3f}, {0.2f, 0.62f, 0.2f}, 2}, LayerRole::Animal});
    AnimalRig::Finish(m, s.stride);
    return m;
}

// The only two-legged species: it takes its own spec type and rig call, and its stripe colour goes
// in through the spec, so no pieces are added here.
ModelDesc Dinosaur() {
    BipedSpec s;
    s.name = "Dinosaur";
    s.hipH = 2.8f; s.bodyLen = 3.4f; s.bodyW = 1.3f; s.bodyH = 1.7f; s.legR = 0.32f;
    s.neckLen = 1.0f; s.neckR = 0.45f; s.head = {0.75f, 0.95f, 1.45f}; s.tailLen = 4.2f; s.tailR = 0.55f;
    s.coat = MK::Rgb(86, 104, 56); s.belly = MK::Rgb(196, 180, 130); s.stripe = MK::Rgb(56, 66, 36); s.stride = 1.7f;
    ModelDesc m = AnimalRig::Biped(s);
    AnimalRig::Finish(m, s.stride);
    return m;
}

}  // namespace

ModelDesc AnimalModels::Build(AnimalKind kind) {
    // With no default case, compilers can warn when a new species lacks a builder.
    switch (kind) {
        case AnimalKind::Deer: return Deer();
        case AnimalKind::Bear: return Bear();
        case AnimalKind::Fox: return Fox();
        case AnimalKind::Boar: return Boar();
        case AnimalKind::Lion: return Lion();
        case AnimalKind::Elephant: return Elephant();
        case AnimalKind::Rhino: return Rhino();
        case AnimalKind::Zebra: return Zebra();
        case AnimalKind::Dinosaur: return Dinosaur();
        case AnimalKind::Wolf: return Wolf();
        case AnimalKind::Moose: return Moose();
    }
    // Reached only by a value cast from outside the enumeration; unlike the integer overload, this
    // logs nothing.
    return Deer();
}

ModelDesc AnimalModels::Build(int cardType) {
    // Checked before the cast, so only 0 to 10 reach the switch: 10 builds the moose, 11 and -1
    // the deer.
    if (cardType < 0 || cardType >= kCount) {
        Log::Warning("AnimalModels: unknown species " + std::to_string(cardType) + ", using Deer");
        return Deer();
    }
    return Build(static_cast<AnimalKind>(cardType));
}

std::string AnimalModels::Name(AnimalKind kind) {
    // Indexed by the enumeration's value, so the order must match it. Raising kCount without
    // adding a name would leave a null entry, from which no std::string can be made.
    static const char* const kNames[kCount] = {"Deer", "Bear", "Fox", "Boar", "Lion", "Elephant", "Rhino", "Zebra", "Dinosaur", "Wolf", "Moose"};
    int i = static_cast<int>(kind);
    return (i >= 0 && i < kCount) ? kNames[i] : "Deer";
}

}  // namespace qm
