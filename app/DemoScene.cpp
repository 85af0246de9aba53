#include "DemoScene.h"

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/ParticleSystem.h>
#include <engine/render/RenderSettings.h>

namespace qm::app {
namespace {

// Turns its object slowly, so a running demo shows it is live.
class Spinner : public Component {
public:
    float degreesPerSecond = 30.f;
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

GameObject* Shape(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, Color c, glm::vec3 pos) {
    auto* o = s.Create(name);
    o->transform().SetPosition(pos);
    o->AddComponent<MeshRenderer>(std::move(mesh), Material::Create("Standard", c));
    return o;
}

void BuildWorld(Scene& s) {
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::Hex(0xB8C8D8);
    RenderSettings::fogStartDistance = 15.f;
    RenderSettings::fogEndDistance = 90.f;
    RenderSettings::ambientLight = Color(0.38f, 0.42f, 0.5f);

    auto* cam = s.Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 3.2f, -9.f});
    cam->transform().LookAt({0, 1.f, 2.f});
    cam->AddComponent<Camera>()->SetFieldOfView(55.f);

    auto* sun = s.Create("Sun");
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    sun->AddComponent<Light>()->intensity = 1.1f;

    auto ground = MeshBuilder::Grid(60, 60, 120.f, 120.f, [](float x, float z) {
        return 0.6f * std::sin(x * 0.15f) * std::cos(z * 0.12f) + (z > 20 ? (z - 20) * 0.08f : 0.f);
    });
    Shape(s, "Ground", ground, Color::Hex(0x5E8C3A), {0, 0, 0});

    auto box = MeshBuilder::Box();
    auto sphere = MeshBuilder::Sphere();
    Shape(s, "Crate", box, Color::Hex(0xB07A42), {-3.f, 0.9f, 2.f})->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    auto* spin = Shape(s, "Spinning Crate", box, Color::Hex(0xD9A441), {3.2f, 1.1f, 3.f});
    spin->AddComponent<Spinner>();
    Shape(s, "Ball", sphere, Color::Hex(0xC0392B), {0.f, 0.9f, 1.f})->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    Shape(s, "Blue Ball", sphere, Color::Hex(0x2E86C1), {-1.5f, 0.6f, 5.f});
    Shape(s, "Post", MeshBuilder::Cylinder(0.25f, 3.f), Color::Hex(0x7F8C8D), {5.5f, 1.5f, 6.f});
    Shape(s, "Cone", MeshBuilder::Cone(0.7f, 1.6f), Color::Hex(0x8E44AD), {-5.5f, 0.9f, 6.f});
    Shape(s, "Capsule", MeshBuilder::Capsule(0.4f, 1.8f), Color::Hex(0x16A085), {1.8f, 1.1f, 7.f});
    // Trees fading into the fog show its depth.
    auto trunk = MeshBuilder::Cylinder(0.2f, 2.f, 10);
    auto crown = MeshBuilder::Cone(1.2f, 3.f, 12);
    for (int i = 0; i < 24; ++i) {
        const float x = -30.f + float(i % 8) * 8.5f + float(i / 8) * 2.f, z = 12.f + float(i / 8) * 14.f;
        Shape(s, "Trunk", trunk, Color::Hex(0x6E4B2A), {x, 1.f, z});
        Shape(s, "Crown", crown, Color::Hex(0x2D6A2E), {x, 3.4f, z});
    }
    auto* sparks = s.Create("Fountain");
    sparks->transform().SetPosition({-3.f, 1.8f, 2.f});
    sparks->transform().SetEulerAngles({-90.f, 0, 0});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->emissionRate = 40;
    ps->startSpeed = 4;
    ps->gravityModifier = 0.6f;
    ps->startLifetime = 1.4f;
    ps->startColor = Color::Hex(0xFFD54F);
    ps->endColor = Color::Hex(0xFF5722).WithAlpha(0);
}

} // namespace

void BuildDemoScene(Scene& scene) { BuildWorld(scene); }

} // namespace qm::app
