/*
 * Checks how button presses, releases and axes reach the game. Press and Release come in between
 * frames, and the next engine frame turns them into the state that the static Input queries
 * report. Down and up edges hold for one frame, while a held button stays on until it is released.
 */
#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/input/Input.h>

using namespace qm;

TEST(InputTest, EdgesLastOneFrameAndQuickTapsAreSeen) {
    Engine engine;
    Input& in = *engine.Own<Input>();
    in.Press("Fire1");
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    in.Release("Fire1");
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));

    in.Press("Aim"); // pressed and released between two frames
    in.Release("Aim");
    engine.Frame(1.0 / 60);
    // Both edges show in the same frame, so a tap shorter than a frame is not lost.
    EXPECT_TRUE(Input::GetButtonDown("Aim"));
    EXPECT_TRUE(Input::GetButtonUp("Aim"));
}

TEST(InputTest, ForceReleaseDropsAHeldButtonWithoutAnUpEdge) {
    Engine engine;
    Input& in = *engine.Own<Input>();
    in.Press("Aim");
    engine.Frame(1.0 / 60);
    in.ForceRelease("Aim");
    // Takes effect at once, without waiting for a frame.
    EXPECT_FALSE(Input::GetButton("Aim"));
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(Input::GetButtonUp("Aim"));
    in.SetAxis("Aim", 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Aim"), 0.5f);
    // An axis that was not set reads as 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.f);
}
