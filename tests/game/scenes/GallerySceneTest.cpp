/*
 * Loads the seven gallery scenes one after another in a single engine, runs two frames of each and
 * checks that the main camera belongs to the scene just loaded.
 */
#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/render/Camera.h>
#include <engine/ui/Text.h>
#include <game/scenes/GalleryScene.h>

namespace qm {
namespace {

TEST(Gallery, EveryGalleryLoadsWithItsCamera) {
    Engine engine;
    GalleryScene::Register(engine.scenes());
    for (const char* name : {"gallery", "gallery-far", "gallery-rifles", "gallery-ground0", "gallery-ground1", "gallery-ground2",
                             "gallery-ground3"}) {
        Scene* s = engine.scenes().LoadScene(name);
        ASSERT_NE(s, nullptr) << name;
        engine.RunFrames(2);
        ASSERT_NE(Camera::main(), nullptr) << name;
        // With one engine for all galleries, a camera surviving from the previous one would pass a
        // mere null check.
        EXPECT_EQ(Camera::main()->gameObject().scene(), s);
        if (std::string(name) == "gallery") {
            // One name label per species.
            EXPECT_EQ(GameObject::FindObjectsOfType<Text>().size(), 11u);
        }
    }
}

}  // namespace
}  // namespace qm
