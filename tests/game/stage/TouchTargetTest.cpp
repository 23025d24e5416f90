/*
 * Drives a touch target from activation to FinishTarget and checks what its main action and its
 * list of extra actions do to objects, sounds and animations. The fixture holds a player and three
 * objects for the whole test, and Make puts a configured component on the holder object. Each test
 * then reads the state before and after the finish call. Tests that build more than one target
 * remove the earlier components first, because the same holder is used again.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Player.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"
#include "game/stage/TouchTarget.h"

using namespace engine;
using game::TargetAction;
using game::TouchTarget;

namespace {

struct TouchTargetTest : testing::Test {
    Player player;
    GameObject* holder = GameObject::Create("Target");
    GameObject* main = GameObject::Create("Main");
    GameObject* extra = GameObject::Create("Extra");
    TouchTarget* Make(TargetAction action, bool withTarget, TargetAction extraAction) {
        // The holder is off while the fields are filled, so the component first becomes active
        // with its action, target and list in place. The starting states read right after Make
        // depend on that order.
        holder->SetActive(false);
        auto* t = holder->AddComponent<TouchTarget>();
        t->action = action;
        if (withTarget) t->target = main;
        // The extra entry is added even when the main target is left out, so a test can tell
        // whether the list still works on its own.
        t->eventList.push_back({extraAction, extra});
        holder->SetActive(true);
        return t;
    }
};

TEST_F(TouchTargetTest, ObjectsStartInTheStateTheirActionWillChange) {
    struct Case {
        // For showObject with a hideObject extra, main is off after Make and on after the finish,
        // while extra goes from on to off.
        TargetAction action, extraAction;
        bool withTarget;
        bool mainAtStart, extraAtStart, mainAfter, extraAfter;
    };
    const Case cases[] = {
        {TargetAction::showObject, TargetAction::hideObject, true, false, true, true, false},
        {TargetAction::hideObject, TargetAction::showObject, true, true, false, false, true},
        {TargetAction::none, TargetAction::none, true, true, true, true, true},
        // Without its main target a touch target does nothing at all.
        {TargetAction::showObject, TargetAction::hideObject, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Both objects go back to active, so an object found off after Make was switched off by
        // this case and not by the one before.
        main->SetActive(true);
        extra->SetActive(true);
        // Immediate removal matters: a component still on the holder would act again when Make
        // switches the holder back on.
        for (auto* old : holder->GetComponents<TouchTarget>()) Object::DestroyImmediate(old);
        TouchTarget* t = Make(c.action, c.withTarget, c.extraAction);
        EXPECT_EQ(main->activeSelf(), c.mainAtStart) << static_cast<int>(c.action) << " " << c.withTarget;
        EXPECT_EQ(extra->activeSelf(), c.extraAtStart) << static_cast<int>(c.action) << " " << c.withTarget;
        t->FinishTarget(nullptr);
        EXPECT_EQ(main->activeSelf(), c.mainAfter) << static_cast<int>(c.action) << " " << c.withTarget;
        EXPECT_EQ(extra->activeSelf(), c.extraAfter) << static_cast<int>(c.action) << " " << c.withTarget;
    }
}

TEST_F(TouchTargetTest, CompletionSoundsPlayOnlyWhenThereIsATarget) {
    auto clip = std::make_shared<AudioClip>();
    clip->length = 0.5f;
    auto* manager = game::SoundManager::instance();
    for (bool withTarget : {false, true}) {
        for (auto* old : holder->GetComponents<TouchTarget>()) Object::DestroyImmediate(old);
        // Make left the holder on in the first pass. It is switched off here so that the sound
        // event also gets its clip and type before it becomes active.
        holder->SetActive(false);
        auto* sound = holder->AddComponent<game::SoundEvent>();
        sound->clip = clip;
        sound->type = game::SoundEvent::EventType::complete;
        TouchTarget* t = Make(TargetAction::showObject, withTarget, TargetAction::none);
        // The play index keeps running across both passes, so only the difference counts: 0
        // without a target, 1 with one.
        const int before = manager->playIndex;
        t->FinishTarget(nullptr);
        EXPECT_EQ(manager->playIndex - before, withTarget ? 1 : 0) << withTarget;
        // The loop above removes touch targets only. Without this line the second pass would have
        // two completion sounds on the holder.
        Object::DestroyImmediate(sound);
    }
}

TEST_F(TouchTargetTest, PlayAnimPlaysTheDefaultClips) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Wiggle";
    clip->length = 1;
    auto* mainAnim = main->AddComponent<Animation>();
    auto* extraAnim = extra->AddComponent<Animation>();
    for (auto* anim : {mainAnim, extraAnim}) {
        // With automatic play off, a clip found playing at the end was started by the finish call.
        anim->playAutomatically = false;
        anim->clip = clip;
    }
    TouchTarget* t = Make(TargetAction::playAnim, true, TargetAction::playAnim);
    EXPECT_FALSE(mainAnim->isPlaying());
    t->FinishTarget(nullptr);
    EXPECT_TRUE(mainAnim->isPlaying());
    EXPECT_TRUE(extraAnim->isPlaying());
}

}  // namespace
