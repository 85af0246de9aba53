/*
 * Emits, moves and expires particles on the CPU, then rebuilds one mesh from the survivors. Update
 * drives Simulate, which emits first, integrates, removes the dead and calls BuildMesh last, so
 * the mesh matches the particle list after each step. Stopping only ends emission: living
 * particles keep moving until their life runs out.
 */
#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "detail/Registry.h"

namespace qm {
namespace {
detail::Registry<ParticleSystem>& Reg() {
    static detail::Registry<ParticleSystem> r;
    return r;
}

std::shared_ptr<Texture> SoftDot() {
    // Built on first use and shared by the default materials. Alpha is the square of 1 minus the
    // distance from the centre, so it fades to 0 at the inscribed circle and the corners stay
    // clear.
    static const std::shared_ptr<Texture> tex = [] {
        const int n = 32;
        auto t = Texture::Create(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.f - d, 0.f, 1.f);
                t->SetPixel(x, y, Color(1, 1, 1, a * a));
            }
        }
        t->SetName("ParticleDot");
        return t;
    }();
    return tex;
}
} // namespace

// The fixed seed gives each system the same random sequence.
ParticleSystem::ParticleSystem() : rng_(12345u) {
    material_ = Material::Create("Particles");
    material_->SetMainTexture(SoftDot());
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Reg().items; }

void ParticleSystem::OnEnable() { Reg().Add(this); }
void ParticleSystem::OnDisable() { Reg().Remove(this); }

void ParticleSystem::Start() {
    // The flag limits the automatic start to once, so a later Start cannot restart a stopped
    // system.
    if (playOnAwake && !autoPlayed_) {
        autoPlayed_ = true;
        Play();
    }
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    mesh_.Clear();
}

void ParticleSystem::Emit(int n) {
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    // A direction uniformly inside the cone around local +Z.
    const float half = glm::radians(std::clamp(coneAngle, 0.f, 180.f));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's solid
    // angle instead of crowding its axis. At 90 degrees it spans 0 to 1, at 180 it spans -1 to 1.
    const float cosT = 1.f - u(rng_) * (1.f - std::cos(half));
    const float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
    const float phi = u(rng_) * glm::two_pi<float>();
    const glm::vec3 local(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    Particle p;
    p.position = transform().position();
    p.velocity = transform().TransformDirection(local) * startSpeed;
    p.age = 0;
    p.life = std::max(0.01f, startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    if (playing_) {
        playTime_ += dt;
        // Carries fractions of a particle between steps. At rate 10 and dt 0.016 each step adds
        // 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += emissionRate * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= float(n);
        Emit(n);
        if (!loop && playTime_ >= duration) playing_ = false;
        else if (loop && playTime_ >= duration) playTime_ = std::fmod(playTime_, std::max(duration, 1e-3f));
    }
    const glm::vec3 g(0, -9.81f * gravityModifier, 0);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    BuildMesh();
}

void ParticleSystem::BuildMesh() {
    mesh_.vertices.clear();
    mesh_.normals.clear();
    mesh_.uv.clear();
    mesh_.colors.clear();
    mesh_.triangles.clear();
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.f, 1.f);
        const Color c = Color::Lerp(startColor, endColor, t);
        const float size = startSize * (1.f + (endSizeScale - 1.f) * t);
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (const auto& corner : corners) {
            mesh_.vertices.push_back(p.position);
            // All four vertices sit at the particle's centre; the normal's x carries the quad size
            // and the UV tells the corners apart.
            mesh_.normals.push_back({size, 0, 0});
            mesh_.uv.push_back(corner);
            mesh_.colors.push_back(c);
        }
        mesh_.triangles.insert(mesh_.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_.RecalculateBounds();
}

} // namespace qm
