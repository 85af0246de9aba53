/*
 * Checks the rifle description as data, without creating scene objects. Variants are part sets
 * hung on shared anchor parts, and skins are colour tables looked up by each piece's slot, so the
 * tests look for gaps in either: an anchor with no piece for some set, or a slot some skin does
 * not colour. The last test covers clip timing, the bullet and shell, and repeatable building.
 */
#include <gtest/gtest.h>

#include "game/models/ModelHash.h"
#include "game/models/RifleModels.h"

namespace qm {
namespace {

TEST(RifleModels, EveryPartSetHasAPieceOnEachAnchor) {
    ModelDesc rifle = RifleModels::Sniper();
    ASSERT_EQ(rifle.partSetNames.size(), static_cast<size_t>(RifleModels::kVariants));
    // A missing part gives a negative index, so this must pass before the indices are compared
    // with parents below.
    for (const char* anchor : {"Scope", "Clip", "Barrel", "Muzzle"}) ASSERT_GE(rifle.FindPart(anchor), 0) << anchor;
    for (int set = 0; set < RifleModels::kVariants; ++set) {
        SCOPED_TRACE(set);
        for (const char* anchor : {"Scope", "Clip", "Barrel", "Muzzle"}) {
            int a = rifle.FindPart(anchor), found = 0;
            // Counts only direct children of the anchor that have geometry. Zero would leave a
            // hole in that variant, and two would draw one piece over another.
            for (const ModelPart& p : rifle.parts)
                if (p.parent == a && p.partSet == set && !p.pieces.empty()) ++found;
            EXPECT_EQ(found, 1) << anchor;
        }
        bool flash = false;
        // The flash marker may sit on any part of the set, so all parts are searched.
        for (const ModelPart& p : rifle.parts)
            for (const Marker& m : p.markers) flash |= p.partSet == set && m.name == "Flash";
        EXPECT_TRUE(flash);
    }
    EXPECT_NE(rifle.FindMarker("Eject").second, nullptr);
    // The always-shown body stays out of the part sets.
    for (const char* part : {"Sniper", "Receiver", "Stock", "Bolt"}) EXPECT_EQ(rifle.parts[static_cast<size_t>(rifle.FindPart(part))].partSet, -1);
}

TEST(RifleModels, EverySkinColoursEveryPiece) {
    ModelDesc rifle = RifleModels::Sniper();
    std::vector<RifleSkin> skins = RifleModels::Skins();
    ASSERT_EQ(skins.size(), static_cast<size_t>(RifleModels::kVariants));
    for (const RifleSkin& skin : skins)
        for (const ModelPart& p : rifle.parts)
            for (const MeshPiece& piece : p.pieces) {
                glm::vec4 c;
                EXPECT_TRUE(skin.ColorOf(piece.slot, c)) << skin.name << " misses " << piece.slot << " of " << piece.name;
            }
    // Skins are applied in place, so a copy is painted and the unpainted rifle stays available for
    // the hash comparison.
    ModelDesc painted = rifle;
    RifleModels::ApplySkin(painted, skins[3]);
    const MeshPiece& stock = painted.parts[static_cast<size_t>(painted.FindPart("Stock"))].pieces[0];
    glm::vec4 want;
    ASSERT_TRUE(skins[3].ColorOf("Stock", want));
    EXPECT_EQ(stock.colors.front(), want);
    ModelHash a, b;
    a.Model(rifle);
    b.Model(painted);
    // The two models differ only by the applied skin, so the hash has to take colours into
    // account.
    EXPECT_NE(a.Value(), b.Value());
}

TEST(RifleModels, ClipsAndProjectiles) {
    ModelDesc rifle = RifleModels::Sniper();
    for (const char* name : {"Fire", "Reload", "Ready", "Bolt", "PutAway"}) {
        const AnimClip* c = rifle.FindClip(name);
        ASSERT_TRUE(c) << name;
        EXPECT_FALSE(c->loop);
        for (const KeyTrack& t : c->tracks) {
            EXPECT_GE(rifle.FindPart(t.part), 0);
            // A key past the clip's end would not be reached in playback; the small margin absorbs
            // float rounding.
            EXPECT_LE(t.times.back(), c->length + 1e-4f);
        }
    }
    EXPECT_NEAR(rifle.FindClip("Bolt")->length, 0.8f, 0.05f);

    ModelDesc bullet = RifleModels::Bullet();
    ASSERT_GE(bullet.parts.size(), 2u);
    EXPECT_EQ(bullet.parts[1].parent, 0) << "the spinning child comes first";
    EXPECT_GT(bullet.parts[1].pieces.at(0).TriangleCount(), 0u);
    ModelDesc shell = RifleModels::Shell();
    EXPECT_FALSE(shell.parts[0].colliders.empty());

    // Two separate builds must hash alike, so nothing in the build may vary from call to call.
    ModelHash h1, h2;
    h1.Model(RifleModels::Sniper());
    h2.Model(RifleModels::Sniper());
    EXPECT_EQ(h1.Value(), h2.Value());
}

}  // namespace
}  // namespace qm
