/*
 * Assembles a complete animal from a species' model description, its table of values and the
 * shared sounds. All returns one builder per species, and each builder calls Build when it is run.
 * Build puts the agent and Animal on a root object and the model, animator and AIEvents on a
 * child. SetSounds has to run before Build for an animal to get its clips, because Build copies
 * them out of the shared store.
 */
#include "AnimalPrefabs.h"

#include <array>
#include <map>

#include <engine/core/Scene.h>
#include <engine/nav/NavMeshAgent.h>
#include <engine/physics/Collider.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundBank.h>
#include <game/mission/GameController.h>
#include <game/models/AnimalModels.h>
#include <game/models/ModelFactory.h>
#include <game/player/NightVision.h>

#include <game/animals/AIEvents.h>
#include <game/animals/Animal.h>
#include <game/animals/BodyComponent.h>

namespace qm {

namespace {

struct Sounds {
    std::array<std::shared_ptr<AudioClip>, kCardTypeCount> call{};
    std::array<std::shared_ptr<AudioClip>, kCardTypeCount> death{};
};

// One store for the whole program: SetSounds writes it and Build reads it. The clips are null
// until the first SetSounds.
Sounds& SpeciesSounds() {
    static Sounds s;
    return s;
}

// The model data of a species, generated once.
const ModelDesc& ModelOf(CardType type) {
    // Adding to a std::map does not move its other entries, so references returned earlier stay
    // valid as more species are generated.
    static std::map<int, ModelDesc> models;
    const int id = static_cast<int>(type);
    auto it = models.find(id);
    if (it == models.end()) it = models.emplace(id, AnimalModels::Build(id)).first;
    return it->second;
}

std::string DisplayName(CardType type) {
    // The catalogue's name is used once a controller has loaded one; until then the built-in type
    // name stands in.
    if (Controller* c = Controller::Instance(); c && c->HasCatalogue()) return c->GetCard(type).Name;
    return CardTypeName(static_cast<int>(type));
}

} // namespace

AnimalPrefabs::Species AnimalPrefabs::ValuesOf(CardType type) {
    //                  health walk run  attack action slope bar
    switch (type) {
    // The values are matched to the fields of Species by position, so reordering that struct would
    // silently shift this table.
    case CardType::Deer: return {100, 1.5f, 5.5f, 5, 0, 0.35f, 1.9f};
    case CardType::Bear: return {220, 1.2f, 5.0f, 4, 1, 0.35f, 1.8f};
    case CardType::Fox: return {60, 1.6f, 5.5f, 3, 0, 0.4f, 0.8f};
    case CardType::Boar: return {140, 1.4f, 5.0f, 3, 1, 0.35f, 1.2f};
    case CardType::Lion: return {180, 1.4f, 6.0f, 4, 1, 0.3f, 1.6f};
    case CardType::Elephant: return {400, 1.0f, 3.5f, 6, 2, 0.2f, 3.6f};
    case CardType::Rhino: return {320, 1.1f, 4.5f, 5, 2, 0.25f, 2.2f};
    case CardType::Zebra: return {120, 1.5f, 5.5f, 5, 0, 0.35f, 1.8f};
    case CardType::Dinosaur: return {500, 1.2f, 4.5f, 7, 2, 0.2f, 4.5f};
    case CardType::Wolf: return {90, 1.6f, 6.0f, 3, 0, 0.4f, 1.1f};
    case CardType::Moose: return {200, 1.3f, 5.0f, 5, 1, 0.3f, 2.4f};
    }
    // A type without a case gets the defaults of Species, such as health 100 and run speed 3.5.
    return {};
}

GameObject* AnimalPrefabs::Build(Scene& scene, CardType type) {
    const ModelDesc& desc = ModelOf(type);
    const Species v = ValuesOf(type);
    GameObject* root = scene.Create(DisplayName(type));
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->SetSpeed(v.WalkSpeed);
    agent->SetAngularSpeed(240.f);

    GameObject* model = ModelFactory::Instantiate(desc, &root->transform());
    // Without a model the caller still gets a root object, but one with only its agent: no Animal,
    // sounds or markers.
    if (!model) return root;
    ModelFactory::AddAnimator(*model, desc);
    auto* events = model->AddComponent<AIEvents>();
    const Sounds& sounds = SpeciesSounds();
    const auto idx = static_cast<std::size_t>(type);
    if (idx < sounds.call.size()) events->attackSound = sounds.call[idx];

    // Every zone collider gets its body part: zones are children of their part named after the zone.
    for (const ModelPart& part : desc.parts) {
        if (part.zones.empty()) continue;
        // The part may be the model object itself, so its name is compared before the children are
        // searched.
        Transform* pt = part.name == model->name() ? &model->transform() : model->transform().FindDeep(part.name);
        if (!pt) continue;
        for (const HitZone& z : part.zones) {
            for (Transform* c : pt->children()) {
                GameObject& zo = c->gameObject();
                // Children that already have a BodyComponent are passed over. If a part has two
                // zones of the same name, the first takes one child and the second goes on to the
                // next.
                if (zo.name() != z.name || !zo.GetComponent<Collider>() || zo.GetComponent<BodyComponent>()) continue;
                // The zone's kind is carried over by number, so its enumeration and BodyPart must
                // keep the same numbering.
                zo.AddComponent<BodyComponent>()->currentPart = static_cast<BodyPart>(static_cast<int>(z.kind));
                break;
            }
        }
    }

    auto* ai = root->AddComponent<Animal>();
    ai->type = type;
    ai->Name = root->name();
    ai->Value = v.Value;
    ai->WalkSpeed = v.WalkSpeed;
    ai->RunSpeed = v.RunSpeed;
    ai->AttackDistance = v.AttackDistance;
    ai->ActionID = v.ActionID;
    ai->MaxGroudSlopLimit = v.MaxGroudSlopLimit;
    ai->Model = Ref<GameObject>(model);
    if (idx < sounds.death.size()) ai->deathSound = sounds.death[idx];
    ai->NameSize = {60.f, 7.f};
    ai->NameOffset = {-30.f, -12.f};
    if (Transform* bar = model->transform().FindDeep("HealthBar")) {
        ai->positionReference = Ref<GameObject>(&bar->gameObject());
    } else {
        // Stands in for a missing marker at the species' bar height, 3.6 m above the root for an
        // elephant.
        GameObject* mark = scene.Create("HealthBar", &root->transform());
        mark->transform().SetLocalPosition({0.f, v.barHeight, 0.f});
        ai->positionReference = Ref<GameObject>(mark);
    }

    // Thermal and outline looks; the model's own markers sit exactly in its head and chest.
    glm::vec3 lo, hi;
    desc.Bounds(lo, hi);
    NightVision* nv = NightVision::AttachTo(*root, hi.y - lo.y, hi.z - lo.z);
    // Swaps a marker made by AttachTo for the model's own and destroys the made one, so no stray
    // object is left behind. If the model has none by that name, the made marker stays.
    auto useModelMarker = [&](Ref<GameObject>& field, const char* name) {
        Transform* own = model->transform().FindDeep(name);
        if (!own) return;
        if (GameObject* made = field.get()) GameObject::Destroy(made);
        field = Ref<GameObject>(&own->gameObject());
    };
    useModelMarker(nv->brain, "Brain");
    useModelMarker(nv->lungs, "Lung");
    return root;
}

std::map<int, Prefab> AnimalPrefabs::All() {
    std::map<int, Prefab> all;
    for (int i = 0; i < kCardTypeCount; ++i) {
        const auto type = static_cast<CardType>(i);
        // The type is captured by value because the builder runs after this loop has ended.
        all[i] = [type](Scene& scene) { return Build(scene, type); };
    }
    return all;
}

void AnimalPrefabs::SetSounds(const SoundBank& bank) {
    Sounds& s = SpeciesSounds();
    const auto& calls = bank.Group("animal_call");
    const auto& deaths = bank.Group("animal_death");
    for (std::size_t i = 0; i < s.call.size(); ++i) {
        // Species beyond the end of a group are set to null, so a shorter bank also clears what an
        // earlier one left.
        s.call[i] = i < calls.size() ? calls[i] : nullptr;
        s.death[i] = i < deaths.size() ? deaths[i] : nullptr;
    }
}

} // namespace qm
