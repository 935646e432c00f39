/*
 * Turns a few numbers into ready scene objects for the suit models and effects. Shape makes a
 * named child and gives it a mesh with a material from Mat; Sparkles and Burst each make a child
 * with a particle system and set it up, one as a steady loop, the other as a single burst. Neither
 * particle system is set to play on awake, so callers must start them.
 */
#include "game/content/suits/SuitParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace kestrel {

std::shared_ptr<Material> SuitParts::Mat(const Color& color, const char* name) { return Material::Create(name, color); }

MeshRenderer* SuitParts::Shape(const std::string& name, Transform* parent, std::shared_ptr<const Mesh> mesh,
                               const Color& color, const Vec3& position, const Vec3& euler, const Vec3& scale) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    return go->AddComponent<MeshRenderer>(std::move(mesh), Mat(color));
}

ParticleSystem* SuitParts::Sparkles(const std::string& name, Transform* parent, const Color& color, float radius,
                                    float rate, float size) {
    GameObject* go = GameObject::Create(name, parent);
    ParticleSystem* system = go->AddComponent<ParticleSystem>();
    ParticleMainSettings& main = system->main();
    main.duration = 2.0f;
    main.loop = true;
    main.playOnAwake = false;
    main.startLifetime = RandomRange(0.6f, 1.2f);
    main.startSpeed = RandomRange(0.05f, 0.25f);
    main.startSize = RandomRange(size * 0.6f, size);
    main.startColor = RandomColor(color, Color(color.r, color.g, color.b, 0.5f));
    // At 25 particles a second and a life of at most 1.2 seconds, about 30 are alive at once; a
    // rate above 50 could meet this cap and thin the glow.
    main.maxParticles = 60;
    system->emission().rateOverTime = rate;
    system->shape().type = ParticleShapeType::Sphere;
    system->shape().radius = radius;
    system->colorOverLifetime().enabled = true;
    // White keys leave the hue to the start colour and change only the alpha: in over the first 30
    // percent of a particle's life, out over the rest.
    system->colorOverLifetime().color.keys = {
        {0.0f, Color(1, 1, 1, 0)}, {0.3f, Colors::White}, {1.0f, Color(1, 1, 1, 0)}};
    return system;
}

ParticleSystem* SuitParts::Burst(const std::string& name, Transform* parent, const Color& color, float radius,
                                 int count, float speed, float size) {
    GameObject* go = GameObject::Create(name, parent);
    ParticleSystem* system = go->AddComponent<ParticleSystem>();
    ParticleMainSettings& main = system->main();
    main.duration = 0.6f;
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = RandomRange(0.3f, 0.6f);
    main.startSpeed = RandomRange(speed * 0.5f, speed);
    main.startSize = RandomRange(size * 0.5f, size);
    main.startColor = RandomColor(color, Colors::White);
    // Twice the burst, so a burst of 20 fits whole under a cap of 40.
    main.maxParticles = count * 2;
    system->emission().rateOverTime = 0.0f;
    system->emission().bursts = {ParticleBurst{0.0f, count, 1, 0.01f}};
    system->shape().type = ParticleShapeType::Sphere;
    system->shape().radius = radius;
    system->sizeOverLifetime().enabled = true;
    system->sizeOverLifetime().size.keys = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    return system;
}

}  // namespace kestrel
