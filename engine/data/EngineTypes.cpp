/*
 * Fills the TypeRegistry with component types, giving each a name and its C++ base. ObjectReader
 * later looks these names up to create the components a scene entry lists, so registration has to
 * come before the first scene is read. Where a type and its base are both registered here, the
 * base comes first.
 */
#include "engine/data/EngineTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UITypes.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
// Declared through getter and setter, so reading or copying the field calls SetEnabled instead of
// storing the flag directly.
void Behaviour::Reflect(Fields<Behaviour>& f) { f("enabled", &Behaviour::enabled, &Behaviour::SetEnabled); }

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made while they run returns at once.
    done = true;
    TypeRegistry::Register<Behaviour, Component>("Behaviour");
    TypeRegistry::Register<Transform, Component>("Transform");
    TypeRegistry::Register<RectTransform, Transform>("RectTransform");
    TypeRegistry::Register<Collider2D, Behaviour>("Collider2D");
    TypeRegistry::Register<CircleCollider2D, Collider2D>("CircleCollider2D");
    TypeRegistry::Register<BoxCollider2D, Collider2D>("BoxCollider2D");
    AnimationBindings::RegisterDefaults();
    TypeRegistry::Register<Animation, Behaviour>("Animation");
    TypeRegistry::Register<ParticleSystem, Behaviour>("ParticleSystem");
    UITypes::Register();
    TypeRegistry::Register<RawImage, Graphic>("RawImage");
    TypeRegistry::Register<AudioSource, Behaviour>("AudioSource");
    TypeRegistry::Register<AudioListener, Behaviour>("AudioListener");
    TypeRegistry::Register<VideoPlayer, Behaviour>("VideoPlayer");
}

}  // namespace engine
