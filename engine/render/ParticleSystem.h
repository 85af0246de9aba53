#pragma once
// Simple particles: emitted from the object's position into a cone around its +Z, moved by
// speed and gravity, coloured over their life, drawn as camera-facing quads. Particles live
// in world space, so moving the emitter leaves them behind. Uses its own random source so
// effects never disturb the game's replayable randomness.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>

#include "Color.h"
#include "Material.h"
#include "Mesh.h"

namespace qm {

class ParticleSystem : public Component {
public:
    ParticleSystem();

    /// Particles emitted per second while playing (0: bursts only).
    float emissionRate = 10.f;
    /// Particles emitted at once when Play starts.
    int burstCount = 0;
    /// Most particles alive at once; further emissions are dropped.
    int maxParticles = 1000;
    /// Seconds each particle lives.
    float startLifetime = 2.f;
    /// Metres per second at emission.
    float startSpeed = 2.f;
    /// Size of a particle quad, metres.
    float startSize = 0.2f;
    /// Multiplier of gravity (9.81 m/s^2 downward); 0: none.
    float gravityModifier = 0.f;
    /// Half angle of the emission cone, degrees (180: all directions).
    float coneAngle = 25.f;
    /// Colour at birth and at death, interpolated over the life.
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0.f);
    /// Size multiplier at death (1: constant).
    float endSizeScale = 1.f;
    /// Seconds of emission per cycle; with loop, emission repeats.
    float duration = 5.f;
    bool loop = true;
    /// Starts playing when first enabled.
    bool playOnAwake = true;

    /// Starts (or restarts) emitting; a burst is emitted at once.
    void Play();
    /// Stops emitting; living particles fade out normally (clear: remove them now).
    void Stop(bool clear = false);
    /// Removes every living particle.
    void Clear();
    /// Emits n particles now, playing or not.
    void Emit(int n);
    /// True while emitting or while particles are still alive.
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    /// True while emitting.
    bool isEmitting() const { return playing_; }
    /// Particles alive now.
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// The material drawn with ("Particles" with a soft round texture unless replaced).
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    /// This frame's quads in world space (the renderer draws it).
    const Mesh& mesh() const { return mesh_; }

    /// Enabled systems on active objects.
    static const std::vector<ParticleSystem*>& All();
    /// Advances by dt seconds (Update calls this with the frame's game time).
    void Simulate(float dt);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age, life;
    };
    void EmitOne();
    void BuildMesh();

    std::vector<Particle> particles_;
    Mesh mesh_;
    std::shared_ptr<Material> material_;
    std::minstd_rand rng_;
    bool playing_ = false;
    bool autoPlayed_ = false;
    float playTime_ = 0, emitDebt_ = 0;
};

} // namespace qm
