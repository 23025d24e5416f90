/*
 * Ties names to members of the test types and registers the two behaviours. Each Reflect hands its
 * pairs to the Fields object it receives, while Item and Mode get no registration here and are
 * reached through the fields of Holder.
 */
#include "support/Probe.h"

#include "engine/data/EngineTypes.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace test {

void Probe::Reflect(engine::Fields<Probe>& f) {
    f("tag", &Probe::tag);
    f("logUpdates", &Probe::logUpdates);
}

std::span<const engine::EnumEntry> EnumNames(Mode) {
    // Static storage keeps the array alive after the return, since the span only points at it.
    static constexpr engine::EnumEntry names[] = {{"Idle", 0}, {"Run", 1}, {"Jump", 2}};
    return names;
}

void Item::Reflect(engine::Fields<Item>& f) {
    f("id", &Item::id);
    f("count", &Item::count);
}

void Holder::Reflect(engine::Fields<Holder>& f) {
    f("speed", &Holder::speed);
    f("count", &Holder::count);
    f("flag", &Holder::flag);
    f("label", &Holder::label);
    f("scene", &Holder::scene).NamesScene();
    f("mode", &Holder::mode);
    f("pos", &Holder::pos);
    f("tint", &Holder::tint);
    f("target", &Holder::target);
    f("other", &Holder::other);
    f("list", &Holder::list);
    f("item", &Holder::item);
    f("items", &Holder::items);
    f("onDone", &Holder::onDone);
    f.Method("Hit", &Holder::Hit);
    f.Method("Add", &Holder::Add);
}

void RegisterTestTypes() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a repeated call returns early and registers nothing twice.
    done = true;
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Register<Probe, engine::Behaviour>("Probe");
    engine::TypeRegistry::Register<Holder, engine::Behaviour>("Holder");
}

}  // namespace test
