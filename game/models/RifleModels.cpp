/*
 * Builds the rifle with its interchangeable parts and clips, plus the bullet and the shell case.
 * Sniper lays down the fixed parts and four empty mounts (Scope, Clip, Barrel, Muzzle), then hangs
 * one part per variant k from each mount, tagged with part set k. Colours are baked in from the
 * first skin through C, and each piece also keeps a slot name by which ApplySkin can repaint it
 * later. The barrel points along +Z with Y up. Clips move the root, the bolt and the Clip mount,
 * never a variant's own part.
 */
#include "game/models/RifleModels.h"

#include "game/models/MeshKit.h"
#include "game/models/detail/AnimalRig.h"
#include "game/models/detail/ClipKit.h"

namespace qm {
namespace {

using MK = MeshKit;

MeshPiece Slot(MeshPiece p, const char* name, const char* slot) {
    p.name = name;
    p.slot = slot;
    return p;
}

// Cylinder along +Z starting at z0.
MeshPiece TubeZ(float r0, float r1, float length, float z0, int segments, const glm::vec4& c, float y = 0.0f) {
    // Cylinders are built along +Y; the 90 degree pitch turns them to +Z, with r0 at z0 and r1 at
    // the far end.
    return MK::Transformed(MK::Cylinder(r0, r1, length, segments, c), MK::TRS({0.0f, y, z0}, {90.0f, 0.0f, 0.0f}));
}

const RifleSkin& Base() {
    // Built once on first use, so that C does not rebuild the whole skin list for each shape.
    // Moving another skin to the front of Skins changes the colours the rifle is built with.
    static const RifleSkin skin = RifleModels::Skins()[0];
    return skin;
}

glm::vec4 C(const char* slot) {
    // White remains when the slot is unknown, since ColorOf then leaves its output alone.
    glm::vec4 c(1.0f);
    Base().ColorOf(slot, c);
    return c;
}

// Shared parts keep set -1; variant parts get k, the index of their name in partSetNames.
int Add(ModelDesc& m, const std::string& name, const std::string& parent, const glm::vec3& pos, int set = -1) {
    int i = AnimalRig::AddPart(m, name, parent, pos);
    if (i >= 0) m.parts[static_cast<size_t>(i)].partSet = set;
    return i;
}

void BuildScope(ModelDesc& m, int k) {
    const float len = 0.30f + 0.03f * static_cast<float>(k);
    const float r = 0.013f + 0.001f * static_cast<float>(k);
    const float bell = 0.024f + 0.002f * static_cast<float>(k);
    int p = Add(m, "Set" + std::to_string(k + 1) + "_Scope", "Scope", {0, 0, 0}, k);
    // Taken after Add, because growing m.parts can move the parts and leave an older reference
    // dangling.
    ModelPart& part = m.parts[static_cast<size_t>(p)];
    // Lengths along the tube are shares of len that add up to 1: 0.15, 0.6, 0.12 and 0.13. For k =
    // 0 the scope is 0.30 m long and runs from -0.135 to 0.165.
    const float z0 = -len * 0.45f;
    MeshPiece body = TubeZ(r * 1.5f, r, len * 0.15f, z0, 8, C("Scope"));                       // eyepiece
    MK::Merge(body, TubeZ(r, r, len * 0.6f, z0 + len * 0.15f, 8, C("Scope")));                   // tube
    MK::Merge(body, TubeZ(r, bell, len * 0.12f, z0 + len * 0.75f, 8, C("Scope")));               // objective bell
    MK::Merge(body, TubeZ(bell, bell, len * 0.13f, z0 + len * 0.87f, 8, C("Scope")));
    // z0 + len * 0.45 comes to 0, so both turrets sit at the mount point whatever k is. The second
    // is the same cylinder rolled to point along +X.
    MK::Merge(body, MK::Transformed(MK::Cylinder(r * 0.7f, r * 0.7f, r * 1.6f, 6, C("Scope")), MK::TRS({0, 0, z0 + len * 0.45f})));  // elevation turret
    MK::Merge(body, MK::Transformed(MK::Cylinder(r * 0.7f, r * 0.7f, r * 1.6f, 6, C("Scope")), MK::TRS({0, 0, z0 + len * 0.45f}, {0, 0, -90})));  // windage
    part.pieces.push_back(Slot(std::move(body), "ScopeBody", "Scope"));
    MeshPiece rings = MK::Transformed(MK::Box({r * 2.6f, 0.03f, 0.018f}, C("Metal")), MK::TRS({0, -0.02f, z0 + len * 0.3f}));
    MK::Merge(rings, MK::Transformed(MK::Box({r * 2.6f, 0.03f, 0.018f}, C("Metal")), MK::TRS({0, -0.02f, z0 + len * 0.65f})));
    part.pieces.push_back(Slot(std::move(rings), "ScopeRings", "Metal"));
    MeshPiece lenses = TubeZ(r * 1.3f, r * 1.3f, 0.002f, z0 - 0.001f, 8, C("Lens"));
    MK::Merge(lenses, TubeZ(bell * 0.9f, bell * 0.9f, 0.002f, z0 + len, 8, C("Lens")));
    part.pieces.push_back(Slot(std::move(lenses), "Lenses", "Lens"));
}

void BuildClip(ModelDesc& m, int k) {
    const float h = 0.06f + 0.01f * static_cast<float>(k);
    int p = Add(m, "Set" + std::to_string(k + 1) + "_Clip", "Clip", {0, 0, 0}, k);
    // Moving down by h lets a deeper magazine grow downwards from the shared mount: h is 0.06 m
    // for k = 0 and 0.08 m for k = 2.
    MeshPiece mag = MK::Transformed(MK::TaperedBox({0.034f, 0.07f}, {0.036f, 0.075f}, h, C("Metal")), MK::TRS({0, -h, 0}, {-8, 0, 0}));
    MK::Merge(mag, MK::Transformed(MK::Box({0.04f, 0.012f, 0.08f}, C("Accent")), MK::TRS({0, -h - 0.004f, -0.008f})));
    m.parts[static_cast<size_t>(p)].pieces.push_back(Slot(std::move(mag), "Magazine", "Metal"));
}

void BuildBarrel(ModelDesc& m, int k) {
    // Must equal the Z offset of the Muzzle mount in Sniper, which all variants share; a different
    // length would leave the muzzle device away from the barrel's end.
    const float len = 0.6f;
    const float r = 0.011f + 0.001f * static_cast<float>(k);
    int p = Add(m, "Set" + std::to_string(k + 1) + "_Barrel", "Barrel", {0, 0, 0}, k);
    ModelPart& part = m.parts[static_cast<size_t>(p)];
    part.pieces.push_back(Slot(TubeZ(r * 1.3f, r, len, 0.0f, 8, C("Metal")), "Barrel", "Metal"));
    // k counts from 0, so the flutes go on Set3 and Set5; Set5 also gets the shroud below.
    if (k == 2 || k == 4) {  // fluted
        MeshPiece flutes;
        for (int f = 0; f < 4; ++f)
            MK::Merge(flutes, MK::Transformed(MK::Box({0.004f, 0.004f, len * 0.5f}, C("Accent")),
                                              MK::TRS({0, 0, len * 0.45f}, {0, 0, 45.0f + 90.0f * static_cast<float>(f)}) *
                                                  MK::TRS({0, r * 1.05f, 0})));
        part.pieces.push_back(Slot(std::move(flutes), "Flutes", "Accent"));
    }
    if (k >= 3) part.pieces.push_back(Slot(TubeZ(r * 2.2f, r * 2.2f, 0.22f, 0.02f, 8, C("Stock")), "Shroud", "Stock"));
}

void BuildMuzzle(ModelDesc& m, int k) {
    int p = Add(m, "Set" + std::to_string(k + 1) + "_Muzzle", "Muzzle", {0, 0, 0}, k);
    ModelPart& part = m.parts[static_cast<size_t>(p)];
    MeshPiece piece;
    // Distance from the mount to the front end, where the Flash marker goes. This value fits case
    // 0; the other cases set their own, which has to follow any change in their length.
    float tip = 0.02f;
    switch (k) {
        case 0: piece = TubeZ(0.014f, 0.014f, 0.02f, 0.0f, 8, C("Metal")); break;  // thread protector
        case 1:                                                                          // two-port brake
            piece = MK::Transformed(MK::Box({0.04f, 0.028f, 0.06f}, C("Metal")), MK::TRS({0, 0, 0.03f}));
            MK::Merge(piece, MK::Transformed(MK::Box({0.046f, 0.012f, 0.01f}, C("Accent")), MK::TRS({0, 0, 0.02f})));
            MK::Merge(piece, MK::Transformed(MK::Box({0.046f, 0.012f, 0.01f}, C("Accent")), MK::TRS({0, 0, 0.042f})));
            tip = 0.06f;
            break;
        case 2: piece = TubeZ(0.02f, 0.02f, 0.16f, 0.0f, 10, C("Metal")); tip = 0.16f; break;  // suppressor
        case 3:                                                                                 // prong flash hider
            piece = TubeZ(0.013f, 0.015f, 0.02f, 0.0f, 8, C("Metal"));
            for (int f = 0; f < 3; ++f)
                MK::Merge(piece, MK::Transformed(MK::Box({0.005f, 0.005f, 0.035f}, C("Metal")),
                                                 MK::TRS({0, 0, 0.037f}, {0, 0, 120.0f * static_cast<float>(f)}) * MK::TRS({0, 0.011f, 0})));
            tip = 0.055f;
            break;
        case 4:  // compensator with top ports
            piece = TubeZ(0.016f, 0.016f, 0.07f, 0.0f, 8, C("Metal"));
            MK::Merge(piece, MK::Transformed(MK::Box({0.012f, 0.006f, 0.04f}, C("Accent")), MK::TRS({0, 0.015f, 0.035f})));
            tip = 0.07f;
            break;
        default: piece = TubeZ(0.024f, 0.024f, 0.24f, 0.0f, 10, C("Metal")); tip = 0.24f; break;  // long suppressor
    }
    part.pieces.push_back(Slot(std::move(piece), "Muzzle", "Metal"));
    part.markers.push_back({"Flash", {0, 0, tip}, glm::quat(1, 0, 0, 0), {}});
}

}  // namespace

// A linear search where the first match wins. Leaving out untouched on a miss is what C counts on
// for its fallback.
bool RifleSkin::ColorOf(const std::string& slot, glm::vec4& out) const {
    for (const auto& [name, c] : colors)
        if (name == slot) {
            out = c;
            return true;
        }
    return false;
}

const std::vector<std::string>& RifleModels::Slots() {
    static const std::vector<std::string> slots = {"Metal", "Stock", "Accent", "Scope", "Lens"};
    return slots;
}

std::vector<RifleSkin> RifleModels::Skins() {
    // Fills all five slots, so applying one of these skins after another leaves no slot in the
    // earlier colours. Lens is the same in each.
    auto skin = [](const char* name, glm::vec4 metal, glm::vec4 stock, glm::vec4 accent, glm::vec4 scope) {
        return RifleSkin{name, {{"Metal", metal}, {"Stock", stock}, {"Accent", accent}, {"Scope", scope}, {"Lens", MK::Rgb(70, 120, 170)}}};
    };
    return {
        // The first rifle reads as gunmetal and walnut in the hands, not as a black cut-out.
        skin("Field", MK::Rgb(74, 78, 86), MK::Rgb(132, 80, 42), MK::Rgb(46, 46, 50), MK::Rgb(56, 58, 64)),
        skin("Shadow", MK::Rgb(30, 30, 32), MK::Rgb(40, 40, 42), MK::Rgb(80, 80, 86), MK::Rgb(24, 24, 26)),
        skin("Desert", MK::Rgb(92, 80, 62), MK::Rgb(194, 164, 118), MK::Rgb(70, 58, 44), MK::Rgb(150, 128, 94)),
        skin("Arctic", MK::Rgb(120, 124, 130), MK::Rgb(226, 230, 232), MK::Rgb(70, 76, 84), MK::Rgb(200, 204, 208)),
        skin("Woodland", MK::Rgb(58, 62, 46), MK::Rgb(84, 100, 58), MK::Rgb(48, 40, 30), MK::Rgb(70, 80, 52)),
        skin("Royal", MK::Rgb(196, 160, 64), MK::Rgb(30, 28, 30), MK::Rgb(220, 188, 90), MK::Rgb(40, 36, 34)),
    };
}

void RifleModels::ApplySkin(ModelDesc& rifle, const RifleSkin& skin) {
    for (ModelPart& p : rifle.parts)
        for (MeshPiece& piece : p.pieces) {
            glm::vec4 c;
            // A piece has one slot, so a merged one such as Magazine, built in Metal and Accent
            // colours, is painted with the Metal colour alone. c is read only after a match has
            // set it.
            if (skin.ColorOf(piece.slot, c)) MK::Paint(piece, c);
        }
}

ModelDesc RifleModels::Sniper() {
    ModelDesc m;
    m.name = "Sniper";
    m.parts.push_back(ModelPart{"Sniper", -1, {}, {1, 0, 0, 0}, glm::vec3(1.0f), -1, {}, {}, {}, {}});

    int receiver = Add(m, "Receiver", "Sniper", {0, 0, 0});
    {
        // The enclosing braces end this reference before the next Add can invalidate it.
        ModelPart& r = m.parts[static_cast<size_t>(receiver)];
        MeshPiece body = MK::Transformed(MK::Box({0.046f, 0.06f, 0.28f}, C("Metal")), MK::TRS({0, 0.025f, 0.05f}));
        MK::Merge(body, MK::Transformed(MK::Box({0.05f, 0.012f, 0.2f}, C("Metal")), MK::TRS({0, 0.061f, 0.05f})));  // scope rail
        r.pieces.push_back(Slot(std::move(body), "Receiver", "Metal"));
        MeshPiece guard = MK::Transformed(MK::Box({0.012f, 0.006f, 0.07f}, C("Accent")), MK::TRS({0, -0.045f, 0.0f}));
        MK::Merge(guard, MK::Transformed(MK::Box({0.006f, 0.03f, 0.006f}, C("Accent")), MK::TRS({0, -0.028f, 0.0f}, {-15, 0, 0})));
        r.pieces.push_back(Slot(std::move(guard), "Trigger", "Accent"));
        // Unturned: the case is thrown along the port's local +X (right) and +Y (up).
        r.markers.push_back({"Eject", {0.03f, 0.035f, 0.06f}, glm::quat(1, 0, 0, 0), {}});
    }
    int stock = Add(m, "Stock", "Sniper", {0, 0, 0});
    {
        // Side view with x along the rifle and y up. Extrude gives it 0.044 m of thickness, and
        // the -90 degree yaw turns outline x into rifle Z: the fore-end is at 0.32 and the butt at
        // -0.47, where the recoil pad overlaps it.
        const std::vector<glm::vec2> outline = {{0.32f, 0.0f},    {-0.05f, 0.0f},  {-0.2f, 0.045f}, {-0.46f, 0.05f},
                                                {-0.47f, -0.1f},  {-0.42f, -0.1f}, {-0.12f, -0.03f}, {-0.07f, -0.03f},
                                                {-0.1f, -0.13f},  {-0.05f, -0.14f}, {-0.01f, -0.04f}, {0.3f, -0.04f},
                                                {0.32f, -0.02f}};
        MeshPiece s = MK::Transformed(MK::Extrude(outline, 0.044f, C("Stock")), MK::TRS({0, 0, 0}, {0, -90, 0}));
        m.parts[static_cast<size_t>(stock)].pieces.push_back(Slot(std::move(s), "Stock", "Stock"));
        m.parts[static_cast<size_t>(stock)].pieces.push_back(
            Slot(MK::Transformed(MK::Box({0.048f, 0.15f, 0.025f}, C("Accent")), MK::TRS({0, -0.025f, -0.48f})), "RecoilPad", "Accent"));
    }
    int bolt = Add(m, "Bolt", "Receiver", {0.024f, 0.04f, -0.04f});
    {
        // Rolled -100 degrees, the handle points right and 10 degrees below level, ending near the
        // knob at (0.05, -0.01).
        MeshPiece handle = MK::Transformed(MK::Cylinder(0.005f, 0.005f, 0.05f, 6, C("Metal")), MK::TRS({0, 0, 0}, {0, 0, -100}));
        MK::Merge(handle, MK::Transformed(MK::Ellipsoid(glm::vec3(0.01f), 6, 4, C("Metal")), MK::TRS({0.05f, -0.01f, 0})));
        m.parts[static_cast<size_t>(bolt)].pieces.push_back(Slot(std::move(handle), "BoltHandle", "Metal"));
    }
    int bipod = Add(m, "Bipod", "Sniper", {0, -0.04f, 0.3f});
    {
        MeshPiece legs = MK::Transformed(MK::Box({0.03f, 0.02f, 0.03f}, C("Metal")), MK::TRS({0, 0, 0}));
        for (float sx : {-1.0f, 1.0f})
            MK::Merge(legs, MK::Transformed(MK::Cylinder(0.005f, 0.005f, 0.2f, 5, C("Metal")), MK::TRS({sx * 0.01f, 0, 0}, {80, 0, sx * 5.0f})));
        m.parts[static_cast<size_t>(bipod)].pieces.push_back(Slot(std::move(legs), "Bipod", "Metal"));
    }
    // The mounts are added before the loop, whose parts name them as parents. Barrel at Z 0.19
    // meets the receiver's front face (0.05 + 0.14), which puts Muzzle at 0.79 from the root.
    Add(m, "Scope", "Receiver", {0, 0.105f, 0.05f});
    Add(m, "Clip", "Receiver", {0, -0.005f, 0.07f});
    Add(m, "Barrel", "Receiver", {0, 0.03f, 0.19f});
    Add(m, "Muzzle", "Barrel", {0, 0, 0.6f});
    for (int k = 0; k < kVariants; ++k) {
        m.partSetNames.push_back("Sniper_" + std::to_string(k + 1));
        BuildScope(m, k);
        BuildClip(m, k);
        BuildBarrel(m, k);
        BuildMuzzle(m, k);
    }

    AnimClip fire{"Fire", 0.35f, false, {}, {}};
    // The kick peaks at 0.04 s, 4.5 cm back with the muzzle up 6 degrees, and the remaining keys
    // settle it to rest.
    const std::vector<float> ft = {0.0f, 0.04f, 0.12f, 0.35f};
    ClipKit::Pos(fire, m, "Sniper", ft, {{0, 0, 0}, {0, 0.006f, -0.045f}, {0, 0.003f, -0.02f}, {0, 0, 0}});
    ClipKit::Rot(fire, m, "Sniper", ft, {{0, 0, 0}, {-6, 0, 1}, {-2.5f, 0, 0.5f}, {0, 0, 0}});

    AnimClip boltClip{"Bolt", 0.8f, false, {}, {}};
    // Rotation and position share these times. The handle is lifted by 0.15 s and held until 0.5
    // s, and the slide 9 cm back and forward again fits in that span, so the bolt travels only
    // while the handle is up.
    const std::vector<float> bt = {0.0f, 0.15f, 0.32f, 0.5f, 0.65f, 0.8f};
    ClipKit::Rot(boltClip, m, "Bolt", bt, {{0, 0, 0}, {0, 0, 60}, {0, 0, 60}, {0, 0, 60}, {0, 0, 0}, {0, 0, 0}});
    ClipKit::Pos(boltClip, m, "Bolt", bt, {{0, 0, 0}, {0, 0, 0}, {0, 0, -0.09f}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    ClipKit::Rot(boltClip, m, "Sniper", {0.0f, 0.2f, 0.6f, 0.8f}, {{0, 0, 0}, {0, 0, -8}, {0, 0, -8}, {0, 0, 0}});

    AnimClip reload{"Reload", 2.2f, false, {}, {}};
    const std::vector<float> rt = {0.0f, 0.35f, 1.85f, 2.2f};
    ClipKit::Rot(reload, m, "Sniper", rt, {{0, 0, 0}, {-12, 0, -25}, {-12, 0, -25}, {0, 0, 0}});
    ClipKit::Pos(reload, m, "Sniper", rt, {{0, 0, 0}, {0, -0.03f, 0.02f}, {0, -0.03f, 0.02f}, {0, 0, 0}});
    // The magazine leaves and returns between 0.4 and 1.6 s, inside the 0.35 to 1.85 s in which
    // the rifle is held tilted. The track moves the Clip mount, so it carries the magazine of any
    // set.
    ClipKit::Pos(reload, m, "Clip", {0.0f, 0.4f, 0.7f, 1.0f, 1.4f, 1.6f, 2.2f},
                 {{0, 0, 0}, {0, 0, 0}, {0, -0.2f, 0}, {0, -0.2f, 0}, {0, -0.02f, 0}, {0, 0, 0}, {0, 0, 0}});

    AnimClip ready{"Ready", 0.6f, false, {}, {}};
    // Starts low with the muzzle 30 degrees down and ends at rest, the pose from which Fire, Bolt
    // and Reload begin.
    ClipKit::Pos(ready, m, "Sniper", {0.0f, 0.4f, 0.6f}, {{0, -0.25f, -0.1f}, {0, -0.02f, -0.01f}, {0, 0, 0}});
    ClipKit::Rot(ready, m, "Sniper", {0.0f, 0.4f, 0.6f}, {{30, 0, 0}, {3, 0, 0}, {0, 0, 0}});

    AnimClip putAway{"PutAway", 0.5f, false, {}, {}};
    // Unlike the other clips, this one ends away from rest, lowered 0.3 m and pitched 35 degrees
    // down.
    ClipKit::Pos(putAway, m, "Sniper", {0.0f, 0.5f}, {{0, 0, 0}, {0, -0.3f, -0.1f}});
    ClipKit::Rot(putAway, m, "Sniper", {0.0f, 0.5f}, {{0, 0, 0}, {35, 0, 0}});

    m.clips = {std::move(fire), std::move(boltClip), std::move(reload), std::move(ready), std::move(putAway)};
    return m;
}

ModelDesc RifleModels::Bullet() {
    ModelDesc m;
    m.name = "Bullet";
    m.parts.push_back(ModelPart{"Bullet", -1, {}, {1, 0, 0, 0}, glm::vec3(1.0f), -1, {}, {}, {}, {}});
    // Holds the mesh apart from the root, so turning this part does not turn the root or its Tip
    // marker.
    int spin = Add(m, "Spin", "Bullet", {0, 0, 0});
    const glm::vec4 copper = MK::Rgb(196, 116, 72);
    MeshPiece b = TubeZ(0.0043f, 0.0043f, 0.022f, -0.022f, 8, copper);
    MK::Merge(b, TubeZ(0.0043f, 0.0032f, 0.008f, 0.0f, 8, copper));
    MK::Merge(b, TubeZ(0.0032f, 0.0f, 0.012f, 0.008f, 8, copper));
    MK::Merge(b, TubeZ(0.0038f, 0.0043f, 0.004f, -0.026f, 8, copper));  // boat tail
    m.parts[static_cast<size_t>(spin)].pieces.push_back(Slot(std::move(b), "Bullet", ""));
    m.parts[0].markers.push_back({"Tip", {0, 0, 0.02f}, glm::quat(1, 0, 0, 0), {}});
    return m;
}

ModelDesc RifleModels::Shell() {
    ModelDesc m;
    m.name = "Shell";
    m.parts.push_back(ModelPart{"Shell", -1, {}, {1, 0, 0, 0}, glm::vec3(1.0f), -1, {}, {}, {}, {}});
    const glm::vec4 brass = MK::Rgb(214, 170, 82);
    MeshPiece c = TubeZ(0.0075f, 0.0075f, 0.003f, -0.035f, 8, brass);  // rim
    MK::Merge(c, TubeZ(0.0068f, 0.0072f, 0.004f, -0.032f, 8, brass));   // extractor groove
    MK::Merge(c, TubeZ(0.0075f, 0.0072f, 0.052f, -0.028f, 8, brass));   // body
    MK::Merge(c, TubeZ(0.0072f, 0.0047f, 0.006f, 0.024f, 8, brass));    // shoulder
    MK::Merge(c, TubeZ(0.0047f, 0.0047f, 0.008f, 0.030f, 8, brass));    // neck
    m.parts[0].pieces.push_back(Slot(std::move(c), "Case", ""));
    // The case runs from -0.035 to 0.038 along Z, so it is 0.073 m long with its middle at 0.0015.
    // Axis 2 lays the capsule along Z, while the length stays in the second size component.
    m.parts[0].colliders.push_back({ShapeKind::Capsule, {0, 0, 0.0015f}, {0.0075f, 0.073f, 0.0075f}, 2});
    return m;
}

}  // namespace qm
