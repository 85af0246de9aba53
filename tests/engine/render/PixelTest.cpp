// Real pixels from the GL backend in a window (the test runs under a virtual display).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/render/Camera.h>
#include <engine/render/GUI.h>
#include <engine/render/Light.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/QualitySettings.h>
#include <engine/render/RenderSettings.h>
#include <engine/render/Renderer.h>
#include <engine/render/Texture.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>

namespace qm {
namespace {

// Each test gets its own window, renderer, engine and empty scene "P". It fills the scene through
// Cam and Quad and reads the result back through Pixel. At 320 by 180 the middle of the frame is
// (160, 90), the point most tests look at.
class PixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowDesc d;
        d.width = 320;
        d.height = 180;
        d.resizable = false;
        d.vsync = false;
        window = Window::Open(d);
        // A skip here keeps the test body from running, but TearDown still runs. That is fine,
        // since resetting a null pointer does nothing.
        if (!window) GTEST_SKIP() << "no display";
        auto dev = std::make_unique<gl::GLRenderDevice>(*window);
        ASSERT_TRUE(dev->ok());
        renderer = std::make_unique<Renderer>(std::move(dev));
        engine = std::make_unique<Engine>();
        // The engine is handed a raw pointer; the fixture keeps ownership of the renderer, so the
        // engine has to be destroyed first.
        engine->AddSystem(renderer.get());
        engine->scenes().Register("P", [](Scene&) {});
        scene = engine->scenes().LoadScene("P");
        // Render settings are static and outlive a test, so fog or ambient light set by an earlier
        // one would otherwise tint this one.
        RenderSettings::Reset();
    }
    void TearDown() override {
        engine.reset();
        renderer.reset(); // GL objects before the context
        window.reset();
    }
    // The camera sits 5 units in front of the origin and looks along +Z, so a larger z is farther
    // away. The default mask has every bit set and draws all layers.
    Camera* Cam(const std::string& name, float depth, CameraClearFlags clear, Color bg, std::uint32_t mask = ~0u) {
        auto* o = scene->Create(name);
        o->transform().SetPosition({0, 0, -5});
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        c->clearFlags = clear;
        c->backgroundColor = bg;
        c->cullingMask = mask;
        return c;
    }
    // The box is 0.1 deep, so its front face is 0.05 nearer the camera than pos. The Unlit
    // material lets a test expect the plain colour without any lighting in it.
    GameObject* Quad(const std::string& name, Color c, glm::vec3 pos, int layer = 0, float size = 2.f) {
        auto* o = scene->Create(name);
        o->transform().SetPosition(pos);
        o->SetLayer(layer);
        o->AddComponent<MeshRenderer>(MeshBuilder::Box({size, size, 0.1f}), Material::Create("Unlit", c));
        return o;
    }
    // Runs a whole frame before it reads, so a change made just before the call is in the result.
    // Reading several points this way draws several frames. A capture that fails reads as the
    // clear colour.
    Color Pixel(int x, int y) { // y from the top
        engine->RunFrames(1);
        auto frame = renderer->Capture();
        return frame ? frame->GetPixel(x, y) : Color::clear();
    }

    // Members are destroyed in reverse order, so this order matches TearDown: engine, then
    // renderer, then window. Keep it when adding a member that holds GL objects.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

// Compares with a tolerance of 0.03, about 7 steps of an 8-bit channel, which absorbs rounding in
// the frame buffer. Alpha is not compared.
void ExpectNear(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 0.03f);
    EXPECT_NEAR(got.g, want.g, 0.03f);
    EXPECT_NEAR(got.b, want.b, 0.03f);
}

TEST_F(PixelTest, ClearColourMeshesAndCullingMaskShowOnScreen) {
    // The mask has every bit set except bit 5, so this camera draws every layer but the one the
    // green quad is on.
    Cam("Main", 0, CameraClearFlags::SolidColor, Color::blue(), ~(1u << 5));
    Quad("Red", Color::red(), {0, 0, 0});
    Quad("Excluded", Color::green(), {0, 0, -1}, 5); // nearer, but its layer is masked out
    // The green quad covers the middle too and is nearer, so red here means it was left out and
    // not just hidden.
    ExpectNear(Pixel(160, 90), Color::red());
    ExpectNear(Pixel(5, 5), Color::blue());
}

TEST_F(PixelTest, HigherDepthCameraDrawsOverTheLowerOne) {
    // The overlay camera only clears depth and sees layer 8; it is made first but drawn last.
    Camera* top = Cam("Overlay", 10, CameraClearFlags::Depth, Color::black(), 1u << 8);
    // The masks of the two cameras are complements: each quad is drawn by exactly one camera, and
    // the order of the cameras alone decides which shows.
    Cam("World", 0, CameraClearFlags::SolidColor, Color::black(), ~(1u << 8));
    Quad("Far", Color::red(), {0, 0, 5});
    Quad("Weapon", Color::green(), {0, 0, 20}, 8); // far away, but its camera draws last
    ExpectNear(Pixel(160, 90), Color::green());
    // With the overlay off the red quad appears, so the world camera had drawn it and the
    // overlay's green had covered it.
    top->SetEnabled(false);
    ExpectNear(Pixel(160, 90), Color::red());
    // On the right half only, the overlay's view is centred there and leaves the left alone.
    top->SetEnabled(true);
    // The rect is in fractions of the window: x from 0.5 with width 0.5 covers columns 160 to 319,
    // whose middle is 240. Column 100 lies outside it and beside the red quad, so the world
    // camera's black shows there.
    top->rect = {0.5f, 0, 0.5f, 1};
    ExpectNear(Pixel(240, 90), Color::green());
    ExpectNear(Pixel(100, 90), Color::black());
}

TEST_F(PixelTest, FogBlendsTowardItsColourByDistanceInEveryMode) {
    Cam("Main", 0, CameraClearFlags::SolidColor, Color::black());
    Quad("Red", Color::red(), {0, 0, 0}); // its front face is 4.95 m from the camera
    struct Case {
        bool on;
        FogMode mode;
        float start, end, density, keep; // keep: share of the object's own colour
    };
    // In the linear mode keep is (end - distance) / (end - start), held between 0 and 1. For 0 to
    // 10 that is (10 - 4.95) / 10 = 0.505. The exponential rows set start and end as well, but
    // their expected shares depend on density alone: a density of 0 gives exp(0) = 1.
    const Case cases[] = {
        {false, FogMode::Linear, 0, 1, 0, 1.f},
        {true, FogMode::Linear, 0, 10, 0, 0.505f},
        {true, FogMode::Linear, 6, 9, 0, 1.f},     // nearer than the start
        {true, FogMode::Linear, 1, 2, 0, 0.f},     // beyond the end
        {true, FogMode::Linear, 4, 4, 0, 0.f},     // start = end: a wall, no division by zero
        {true, FogMode::Exponential, 0, 1, 0.1f, 0.7827f}, // exp(-(0.1 * 4.95)^2)
        {true, FogMode::Exponential, 0, 1, 0.f, 1.f},
    };
    for (const Case& c : cases) {
        RenderSettings::fog = c.on;
        RenderSettings::fogMode = c.mode;
        RenderSettings::fogStartDistance = c.start;
        RenderSettings::fogEndDistance = c.end;
        RenderSettings::fogDensity = c.density;
        // Red object and blue fog share no channel, so the pixel shows both shares at once: red is
        // keep and blue is 1 - keep.
        RenderSettings::fogColor = Color::blue();
        // Names the table row in a failure, since every row fails at the same line below.
        SCOPED_TRACE(testing::Message() << "fog " << c.on << " mode " << int(c.mode) << " " << c.start << ".." << c.end
                                        << " density " << c.density);
        ExpectNear(Pixel(160, 90), Color(c.keep, 0, 1 - c.keep));
    }
}

TEST_F(PixelTest, MainTextureIsSampledAndMovedByItsTilingAndOffset) {
    Cam("Main", 0, CameraClearFlags::SolidColor, Color::black());
    auto tex = Texture::Create(2, 2);
    tex->SetPixel(0, 0, Color::red());
    tex->SetPixel(1, 0, Color::green());
    tex->SetPixel(0, 1, Color::blue());
    tex->SetPixel(1, 1, Color::white());
    // Point filtering keeps each texel one flat colour, where a smoother filter would blend
    // neighbours. Repeat matters for the offset below, which pushes half of the coordinates past 1
    // and needs them to wrap.
    tex->SetFilterMode(FilterMode::Point);
    tex->SetWrapMode(WrapMode::Repeat);
    // A white material colour leaves the texture's colours unchanged.
    auto* quad = Quad("Picture", Color::white(), {0, 0, 0});
    auto material = quad->GetComponent<MeshRenderer>()->material();
    material->SetMainTexture(tex);
    // Each sample is 15 pixels from the centre (160, 90) on both axes, well inside its quarter.
    const int xs[] = {145, 175}, ys[] = {75, 105}; // the quad's four quarters
    Color before[2][2], after[2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) before[i][j] = Pixel(xs[i], ys[j]);
    // Counting distinct colours proves that all four texels show without fixing which quarter each
    // one lands on.
    std::set<std::uint32_t> seen;
    for (auto& row : before)
        for (const Color& c : row) seen.insert(c.ToRGBA8());
    EXPECT_EQ(seen.size(), 4u) << "every texel shows on its own quarter";
    // Half a tile along both axes puts each texel on the opposite quarter.
    material->SetVector("_MainTex_ST", {1, 1, 0.5f, 0.5f});
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) after[i][j] = Pixel(xs[i], ys[j]);
    // The first two numbers of the vector are the tiling and the last two the offset. For example,
    // the sample at (145, 75) must now have the colour that was at (175, 105).
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) ExpectNear(after[i][j], before[1 - i][1 - j]);
    // Without a texture the same material is its plain colour again.
    material->SetMainTexture(nullptr);
    // The offset is still set on the material, but without a texture it has no effect on the
    // colour.
    material->SetColor(Color::yellow());
    ExpectNear(Pixel(xs[0], ys[0]), Color::yellow());
}

TEST_F(PixelTest, SunShadowsDarkenTheGroundUnderACasterOnlyWhereQualityAllowsThem) {
    Camera* cam = Cam("Main", 0, CameraClearFlags::SolidColor, Color::black());
    // Shadows follow the camera with this tag, so without it the shadow part of the test would
    // have no camera to work from.
    cam->gameObject().SetTag("MainCamera");
    cam->transform().SetPosition({0, 6, -8});
    cam->transform().LookAt({0, 0, 0});
    auto* sunObj = scene->Create("Sun");
    sunObj->transform().SetEulerAngles({45, 90, 0}); // travelling along +X, 45 degrees down
    Light* sun = sunObj->AddComponent<Light>();
    sun->shadows = LightShadows::Soft;
    sun->shadowStrength = 1.f;
    // With a white ground and full shadow strength, this grey is all the light left in the shadow,
    // which gives the 0.2 expected below.
    RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
    auto* ground = scene->Create("Ground");
    ground->AddComponent<MeshRenderer>(MeshBuilder::Box({20, 0.2f, 20}), Material::Create("Standard", Color::white()));
    // The slab is 0.2 thick and centred at -0.1, which puts its top at y = 0, where the points
    // measured below lie.
    ground->transform().SetPosition({0, -0.1f, 0});
    auto* post = scene->Create("Post");
    post->AddComponent<MeshRenderer>(MeshBuilder::Box({1, 3, 1}), Material::Create("Standard", Color::red()));
    // Half of its height of 3 lifts the post onto the ground. It spans x from -0.5 to 0.5, and
    // light falling at 45 degrees throws its shadow about 3 further, to x = 3.5. The point at 1.8
    // is therefore in shadow and the one at -1.8 is on the sunny side.
    post->transform().SetPosition({0, 1.5f, 0});
    // The post's shadow falls to its right, in plain view of the camera.
    auto screen = [&](glm::vec3 world) {
        const glm::vec3 p = cam->WorldToScreenPoint(world);
        // Screen points count y from the bottom and Pixel counts from the top, hence the flip by
        // the window height of 180.
        return glm::ivec2(int(p.x), int(180 - p.y));
    };
    const glm::ivec2 shaded = screen({1.8f, 0, 0}), open = screen({-1.8f, 0, 0});
    // Only the frame this call runs is wanted: the stats read next describe the last frame drawn.
    Pixel(0, 0);
    EXPECT_GT(renderer->stats().shadowCasters, 0);
    const Color inShadow = Pixel(shaded.x, shaded.y), inSun = Pixel(open.x, open.y);
    EXPECT_LT(inShadow.r, inSun.r - 0.3f) << "the ground behind the post is in its shadow";
    EXPECT_NEAR(inShadow.r, 0.2f, 0.05f) << "full strength leaves the ambient light";
    // Level 2 turns shadows off, so the same ground point must come out as bright as the open one.
    QualitySettings::SetQualityLevel(2);
    const Color low = Pixel(shaded.x, shaded.y);
    // The level is static, so it goes back to 0 for the tests that follow. No frame runs after
    // this line, so the caster count below still belongs to the frame at level 2.
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(renderer->stats().shadowCasters, 0);
    ExpectNear(low, inSun);
}

class Painter : public Component {
public:
    // The rectangle is x, y, width and height from the top left. Without a texture it is filled
    // with the plain colour.
    void OnGUI() override { GUI::DrawTexture({0, 0, 40, 30}, nullptr, Color::yellow()); }
};

TEST_F(PixelTest, ImmediateDrawsLandTopLeftAndScreenshotsRoundTrip) {
    Cam("Main", 0, CameraClearFlags::SolidColor, Color::black());
    scene->Create("Gui")->AddComponent<Painter>();
    ExpectNear(Pixel(10, 10), Color::yellow());
    // Had the 30 rows been counted from the bottom, they would cover rows 150 to 179 and this
    // pixel would be yellow.
    ExpectNear(Pixel(10, 170), Color::black());
    const std::string path = std::string(QM_BINARY_DIR) + "/pixel_test_shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    auto back = Texture::LoadPNG(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 320);
    // Yellow in the same place as in the captured frame shows that saving and loading keep the
    // order of the rows.
    ExpectNear(back->GetPixel(10, 10), Color::yellow());
    std::remove(path.c_str());
}

// The backend keeps each material's values between draws: a change must show in the next frame,
// and two materials of one shader never share their values.
TEST_F(PixelTest, MaterialChangesShowInTheNextFrame) {
    Cam("Main", 0, CameraClearFlags::SolidColor, Color::black());
    auto* left = Quad("Left", Color::red(), {-1.5f, 0, 0}, 0, 1.f);
    Quad("Right", Color::blue(), {1.5f, 0, 0}, 0, 1.f);
    ExpectNear(Pixel(100, 90), Color::red());
    ExpectNear(Pixel(220, 90), Color::blue());
    // The material is changed in place, without giving it to the renderer again, so the backend
    // has to notice the new values by itself.
    auto& material = *left->GetComponent<MeshRenderer>()->materials().front();
    material.SetColor(Color::green());
    ExpectNear(Pixel(100, 90), Color::green());
    // The right quad has a material of its own from the same shader, so it must stay blue while
    // the left one changes.
    ExpectNear(Pixel(220, 90), Color::blue());
    auto tex = Texture::Solid(2, 2, Color::yellow());
    // The material colour multiplies the texture, so the green set above would take the red out of
    // the yellow.
    material.SetColor(Color::white());
    material.SetMainTexture(tex);
    ExpectNear(Pixel(100, 90), Color::yellow());
    tex->SetPixels32(std::vector<std::uint32_t>(4, Color(0, 1, 1, 1).ToRGBA8())); // the texture's own change
    ExpectNear(Pixel(100, 90), Color(0, 1, 1, 1));
}

// Draws a one-pixel checkerboard in the top left corner. It is the finest pattern a frame can
// hold, so drawing it at a lower resolution and stretching it would show at once.
class Checker : public Component {
public:
    void Awake() override {
        tex = Texture::Create(16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, (x + y) % 2 ? Color::black() : Color::white());
        }
        tex->SetFilterMode(FilterMode::Point);
        tex->Apply();
    }
    // 16 texels go onto 16 pixels, so each texel should land on exactly one pixel.
    void OnGUI() override { GUI::DrawTexture({0, 0, 16, 16}, tex, Color::white()); }
    std::shared_ptr<Texture> tex;
};

// Long frames drop the 3D view to half resolution; the interface keeps every pixel.
TEST_F(PixelTest, TheInterfaceStaysSharpWhileTheSceneIsDrawnAtHalfResolution) {
    Cam("Main", 0, CameraClearFlags::SolidColor, Color::black());
    Quad("Red", Color::red(), {0, 0, 0}, 0, 2.f);
    scene->Create("Gui")->AddComponent<Checker>();
    renderer->SetAdaptiveScale(true);
    // Frames of 50 ms are long enough to bring the scale down step by step. The limit of 200 keeps
    // the loop from running forever if the scale never reaches its minimum.
    for (int i = 0; i < 200 && renderer->adaptive().scale() > AdaptiveRenderScale::kMinScale; ++i) engine->Frame(0.05);
    // One more frame ensures that the stats and the capture come from a frame drawn at the scale
    // just reached.
    engine->Frame(0.05);
    ASSERT_FLOAT_EQ(renderer->stats().resolutionScale, 0.5f);
    // Captured directly, because Pixel would run another frame first.
    auto frame = renderer->Capture();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width(), 320);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) ExpectNear(frame->GetPixel(x, y), (x + y) % 2 ? Color::black() : Color::white());
    }
    ExpectNear(frame->GetPixel(160, 90), Color::red()); // the scene still fills the frame
    ExpectNear(frame->GetPixel(160, 5), Color::black());
    renderer->SetAdaptiveScale(false);
}

TEST_F(PixelTest, LowQualityStillFillsTheWholeFrameAndTheSkyIsAGradient) {
    // Level 2 also draws the scene at a lower resolution, which then has to be stretched over the
    // whole window.
    QualitySettings::SetQualityLevel(2);
    Cam("Main", 0, CameraClearFlags::Skybox, Color::black());
    RenderSettings::skyTopColor = Color::blue();
    RenderSettings::skyHorizonColor = Color::white();
    RenderSettings::skyGroundColor = Color::red();
    // Rows 1 and 178 lie near the top and bottom edges, where a view that did not fill the frame
    // would leave a gap.
    const Color top = Pixel(160, 1), bottom = Pixel(160, 178);
    QualitySettings::SetQualityLevel(0);
    // Channels are compared because the edge rows need not show the pure end colours: any mix of
    // white and blue with some blue in it still has more blue than red. A black gap would fail,
    // since the channels would be equal.
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(bottom.r, bottom.b);
}

TEST(GlesPathTest, TheSameShadersRunOnOpenGLES3) {
    WindowDesc d;
    d.width = 160;
    d.height = 90;
    d.gles = true;
    auto window = Window::Open(d);
    // A window may open without giving an ES context, so both are checked before the test goes on.
    if (!window || !window->isGLES()) GTEST_SKIP() << "no OpenGL ES context here";
    auto dev = std::make_unique<gl::GLRenderDevice>(*window);
    EXPECT_TRUE(dev->ok());
    auto renderer = std::make_unique<Renderer>(std::move(dev));
    {
        // The inner scope destroys the engine and its scene before the renderer goes, as the
        // engine only borrows the renderer.
        Engine engine;
        engine.AddSystem(renderer.get());
        engine.scenes().Register("E", [](Scene& s) {
            auto* cam = s.Create("Cam");
            cam->transform().SetPosition({0, 0, -5});
            cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
            auto* box = s.Create("Box");
            box->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 0.1f}), Material::Create("Standard", Color::red()));
            // The second material makes the same box draw again with another shader, so that one
            // is tried on ES too.
            box->GetComponent<MeshRenderer>()->AddMaterial(Material::Create("Outline", Color::black()));
            // Textured and shadowed variants too.
            auto* back = s.Create("Back");
            back->transform().SetPosition({0, 0, 2});
            auto wall = Material::Create("Standard", Color::white());
            wall->SetMainTexture(Texture::Solid(2, 2, Color::white()));
            back->AddComponent<MeshRenderer>(MeshBuilder::Box({8, 8, 0.1f}), wall);
            auto* sun = s.Create("Sun");
            sun->transform().SetEulerAngles({10, 10, 0});
            sun->AddComponent<Light>()->shadows = LightShadows::Soft;
        });
        engine.scenes().LoadScene("E");
        // The capture starts before the frame, so shader errors logged while drawing it are
        // caught.
        LogCapture log;
        engine.RunFrames(1);
        EXPECT_FALSE(log.Contains("does not compile"));
        EXPECT_FALSE(log.Contains("does not link"));
        auto frame = renderer->Capture();
        ASSERT_NE(frame, nullptr);
        EXPECT_GT(frame->GetPixel(80, 45).r, 0.3f); // lit red box in the middle
        EXPECT_GT(renderer->stats().shadowCasters, 0);
        engine.RemoveSystem(renderer.get());
    }
    renderer.reset();
}

} // namespace
} // namespace qm
