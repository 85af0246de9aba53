// The species viewer (which model shows, the attack 2 s later, copies of templates) and the
// menu list's slide.

#include <gtest/gtest.h>

#include <engine/anim/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/ui/RectTransform.h>
#include <game/models/AnimalModels.h>
#include <game/models/ModelFactory.h>
#include <game/rewards/MissionAnimation.h>
#include <game/rewards/UICharacters.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

// Checks which model the species viewer shows, when its animal attacks and how the mission list
// slides. The fixture makes a viewer with an empty group; tests fill its model list, through Entry
// or by hand, before calling Show or GameEnd, and then read the active flags, shownMesh or the
// animator. The mission list test builds its own objects and uses just the world beneath the
// fixture.
class Viewer : public GameWorld {
protected:
    Viewer() {
        GameObject* o = GameObject::Create("Viewer");
        // Kept inactive until group is set, because the viewer hides its group as it starts up.
        o->SetActive(false);
        group = GameObject::Create("Group", &o->transform());
        viewer = o->AddComponent<UICharacters>();
        viewer->group = group;
        o->SetActive(true);
    }
    // Entries keep the order of the calls, which decides the outcome: the last match wins, and the
    // first entry is the fallback. The model starts hidden, at a place by which a copy can be
    // recognised.
    GameObject* Entry(const char* name, CardType type, bool isCreate = false, Prefab prefab = {}) {
        GameObject* model = GameObject::Create(name, &group->transform());
        model->transform().SetPosition({1.f, 2.f, 3.f});
        model->SetActive(false);
        viewer->models.push_back({name, type, Ref<GameObject>(model), isCreate, std::move(prefab)});
        return model;
    }
    GameObject* group = nullptr;
    UICharacters* viewer = nullptr;
};

TEST_F(Viewer, ShowsTheLastEntryOfTheSpeciesOrTheFirstEntry) {
    GameObject* deer = Entry("Deer", CardType::Deer);
    GameObject* bear = Entry("Bear", CardType::Bear);
    GameObject* bear2 = Entry("Bear2", CardType::Bear);
    EXPECT_FALSE(group->activeSelf()); // hidden on creation
    EXPECT_EQ(UICharacters::Instance(), viewer);
    viewer->Show(static_cast<int>(CardType::Bear));
    EXPECT_EQ(viewer->shownMesh(), bear2);
    EXPECT_TRUE(bear2->activeSelf());
    EXPECT_FALSE(bear->activeSelf());
    EXPECT_TRUE(group->activeSelf());
    viewer->Show(static_cast<int>(CardType::Lion)); // nobody has it: the first entry
    EXPECT_EQ(viewer->current()->Name, "Deer");
    EXPECT_TRUE(deer->activeSelf());
    EXPECT_FALSE(bear2->activeSelf());
    viewer->OnCurrent(false);
    EXPECT_FALSE(group->activeSelf());
}

TEST_F(Viewer, ATemplateIsCopiedOncePerShowingAtItsModelsPlace) {
    int made = 0;
    Entry("DeerTemplate", CardType::Deer, true, [&made](Scene& s) {
        ++made;
        return s.Create("DeerCopy");
    });
    // One entry is listed, so it is picked whether or not its species is number 0.
    viewer->Show(0);
    GameObject* first = viewer->shownMesh();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "DeerCopy");
    EXPECT_EQ(first->transform().position(), glm::vec3(1.f, 2.f, 3.f));
    // A Ref turns false once its object is destroyed, which the raw pointer cannot tell; the frame
    // below gives the destruction time to happen.
    Ref<GameObject> firstRef(first);
    viewer->Show(0);
    engine.RunFrames(1);
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(firstRef) << "the copy of the last showing is gone";
}

TEST_F(Viewer, TheAnimalAttacksTwoSecondsAfterGameEnd) {
    const ModelDesc desc = AnimalModels::Build(static_cast<int>(CardType::Wolf));
    ModelOptions plain;
    plain.zones = plain.colliders = false;
    GameObject* wolf = ModelFactory::Instantiate(desc, &group->transform(), plain);
    ModelFactory::AddAnimator(*wolf, desc);
    wolf->SetActive(false);
    viewer->models.push_back({"Wolf", CardType::Wolf, Ref<GameObject>(wolf), false, {}});
    viewer->GameEnd(static_cast<int>(CardType::Wolf));
    auto* animator = wolf->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // In running time: 1.9 s is too early, the second call there moves the attack to 3.9 s, 3.8 s
    // is still too early and 4.1 s is past it.
    engine.Run(1.9);
    EXPECT_FALSE(animator->IsInState("Attack"));
    viewer->GameEnd(static_cast<int>(CardType::Wolf)); // a newer call puts the attack off again
    engine.Run(1.9);
    EXPECT_FALSE(animator->IsInState("Attack"));
    engine.Run(0.3);
    EXPECT_TRUE(animator->IsInState("Attack"));
    engine.Run(2.5);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the attack ends back at rest";
}

TEST_F(Viewer, MissionListSlidesToTheTopAndLowerSlotsAndBack) {
    // The 17 frames expected below depend on this step length.
    Time::SetFixedDeltaTime(0.02f);
    GameObject* list = GameObject::Create("List");
    RectTransform* root = RectTransform::Create("Root", &list->transform());
    // Makes list items and target slots alike, so a slot gives both the position and the scale an
    // item ends with.
    auto place = [&](const char* name, glm::vec2 p, float scale) {
        RectTransform* rt = RectTransform::Create(name, root);
        rt->SetAnchoredPosition(p);
        rt->transform().SetLocalScale(glm::vec3(scale));
        return &rt->gameObject();
    };
    list->SetActive(false);
    auto* anim = list->AddComponent<MissionAnimation>();
    for (int i = 0; i < 3; ++i) {
        MissionAnimation::Mission m;
        m.name = "Mode" + std::to_string(i);
        m.animObj = place(m.name.c_str(), {400.f * static_cast<float>(i), 0.f}, 1.f);
        anim->mission.push_back(m);
    }
    anim->topPos = place("Top", {0.f, 300.f}, 1.2f);
    anim->DownPos = {place("Down0", {-500.f, -300.f}, 0.6f), place("Down1", {500.f, -300.f}, 0.6f)};
    // Activated after the missions and slots are in: starting up stores each item's place in
    // firstPos, such as 2 * 400 = 800 for the third.
    list->SetActive(true);
    EXPECT_EQ(anim->mission[2].firstPos, glm::vec3(800.f, 0.f, 0.f));

    // The argument 1 raises mission[0] to the top slot; the other two take DownPos in list order,
    // mission[1] at Down0 and mission[2] at Down1.
    anim->MissionClickAnimation(1);
    int frames = 0;
    // The limit of 100 makes a slide that never ends fail the count instead of hanging the test.
    while (anim->mission[0].animPlay && frames < 100) {
        engine.RunFrames(1, 1.0 / 30.0); // any frame rate: the slide counts fixed steps
        ++frames;
    }
    EXPECT_EQ(frames, 17);
    auto pos = [&](int i) { return anim->mission[i].animObj->GetComponent<RectTransform>()->anchoredPosition(); };
    EXPECT_EQ(pos(0), glm::vec2(0.f, 300.f));
    EXPECT_EQ(pos(1), glm::vec2(-500.f, -300.f));
    EXPECT_EQ(pos(2), glm::vec2(500.f, -300.f));
    EXPECT_EQ(anim->mission[0].animObj->transform().localScale(), glm::vec3(1.2f));
    EXPECT_EQ(anim->mission[1].animObj->transform().localScale(), glm::vec3(0.6f));

    anim->MisionBackAnimation();
    // The same 17 frames, now at the default frame length, must bring the items the whole way
    // back.
    engine.RunFrames(17);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pos(i), glm::vec2(400.f * static_cast<float>(i), 0.f));
        EXPECT_EQ(anim->mission[i].animObj->transform().localScale(), glm::vec3(1.f));
        EXPECT_FALSE(anim->mission[i].animPlay);
    }
}

} // namespace
} // namespace qm::test
