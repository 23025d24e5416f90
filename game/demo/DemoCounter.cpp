/*
 * Start and every click end in Show, which writes the count into the label, so a count set through
 * the reflected field is visible before the first tap.
 */
#include "game/demo/DemoCounter.h"

#include "engine/data/Fields.h"

namespace game {
using namespace engine;

void DemoCounter::Reflect(Fields<DemoCounter>& f) {
    f("label", &DemoCounter::label);
    f("sound", &DemoCounter::sound);
    f("clickClip", &DemoCounter::clickClip);
    f("count", &DemoCounter::count);
    f.Method("OnClickCount", &DemoCounter::OnClickCount);
}

void DemoCounter::Start() { Show(); }

void DemoCounter::OnClickCount() {
    if (sound && clickClip) sound->PlayOneShot(clickClip);
    ++count;
    Show();
}

void DemoCounter::Show() {
    if (label) label->text = std::to_string(count);
}

}  // namespace game
