/*
 * Box2D's begin and end reports are queued as notes, and Deliver later folds them in order into
 * one list of live contacts before it calls hooks. A contact starts Fresh, becomes Entered while
 * its enter is sent and is Lasting from then on; Rebuilt marks one whose fixture was replaced,
 * until a new begin confirms it. Exits wait in a list of their own, so they go out ahead of enters
 * and stays.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {
constexpr std::uint8_t kBothSides = 3;

// The unchecked downcast holds because MakePair takes handles from colliders only.
Collider2D* Resolve(Handle h) { return static_cast<Collider2D*>(Object::Resolve(h)); }
}  // namespace

// Orders the two by handle index, so indexes 9 and 4 give the pair (4, 9) whichever is passed
// first. Apply relies on this to match an end with its begin, and the side bits follow this order
// too.
ContactTracker::Pair ContactTracker::MakePair(const Collider2D* a, const Collider2D* b) {
    Handle ha = a->handle(), hb = b->handle();
    if (hb.index < ha.index) std::swap(ha, hb);
    return {ha, hb};
}

void ContactTracker::Begin(const Collider2D* a, const Collider2D* b) {
    m_notes.push_back({MakePair(a, b), true, false});
}

void ContactTracker::End(const Collider2D* a, const Collider2D* b, bool rebuilt) {
    m_notes.push_back({MakePair(a, b), false, rebuilt});
}

void ContactTracker::Clear() {
    m_notes.clear();
    m_batch.clear();
    m_contacts.clear();
    m_exits.clear();
    m_receivers.clear();
}

// Notes must be applied in the order they came: an end and then a begin of a Lasting contact queue
// its exit and add a Fresh one, so both hooks are sent in one delivery.
void ContactTracker::Apply(const Note& note) {
    auto it = std::ranges::find_if(m_contacts, [&](const Contact& c) { return c.pair == note.pair; });
    if (note.begin) {
        if (it == m_contacts.end())
            m_contacts.push_back({note.pair, State::Fresh, 0});
        else if (it->state == State::Rebuilt)
            it->state = State::Lasting;  // the new fixture still touches
        return;
    }
    if (it == m_contacts.end()) return;
    // A Fresh contact has sent no enter yet, so it is dropped even for a rebuild; a begin that
    // follows adds it anew, and the enter still goes out once.
    if (note.rebuilt && it->state != State::Fresh)
        it->state = State::Rebuilt;
    else
        EndContact(static_cast<size_t>(it - m_contacts.begin()));
}

// Erasing shifts the later contacts down, so a caller looping by index must look at the same index
// again.
void ContactTracker::EndContact(size_t index) {
    Contact c = m_contacts[index];
    m_contacts.erase(m_contacts.begin() + static_cast<std::ptrdiff_t>(index));
    if (c.state != State::Fresh && c.sides != 0) m_exits.push_back(c);
}

void ContactTracker::Deliver() {
    if (m_notes.empty() && m_contacts.empty()) return;
    m_batch.swap(m_notes);
    m_notes.clear();  // hooks below note into it for the next step
    for (const Note& note : m_batch) Apply(note);
    m_batch.clear();
    // Ended too: a rebuilt fixture that no longer touches, and a side let go without an end note.
    for (size_t i = 0; i < m_contacts.size();) {
        const Collider2D* a = Resolve(m_contacts[i].pair.a);
        const Collider2D* b = Resolve(m_contacts[i].pair.b);
        if (m_contacts[i].state == State::Rebuilt || !a || !b || a->m_slot < 0 || b->m_slot < 0)
            EndContact(i);
        else
            ++i;
    }

    const float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    // Indexes, not iterators: hooks only add notes, but a reset from a hook empties these lists.
    for (size_t i = 0; i < m_exits.size(); ++i) Send(m_exits[i].pair, Kind::Exit, m_exits[i].sides);
    m_exits.clear();
    for (size_t i = 0; i < m_contacts.size(); ++i) {
        if (m_contacts[i].state != State::Fresh) continue;
        // Set before the hooks run; being Entered also keeps the contact out of the stay loop
        // below, so its first stay comes a step later.
        m_contacts[i].state = State::Entered;
        const std::uint8_t sides = Send(m_contacts[i].pair, Kind::Enter, kBothSides);
        // If a's enter hook disables b, b is skipped and sides becomes 1, so the later exit goes
        // to a alone.
        if (i < m_contacts.size()) m_contacts[i].sides = sides;
    }
    for (size_t i = 0; i < m_contacts.size(); ++i)
        if (m_contacts[i].state == State::Lasting) Send(m_contacts[i].pair, Kind::Stay, m_contacts[i].sides);
    // A contact nobody got the enter of is forgotten, so no exit comes for it either.
    std::erase_if(m_contacts, [](const Contact& c) { return c.state == State::Entered && c.sides == 0; });
    for (Contact& c : m_contacts) c.state = State::Lasting;
    Time::deltaTime = frameDelta;
}

std::uint8_t ContactTracker::Send(const Pair& pair, Kind kind, std::uint8_t sides) {
    std::uint8_t got = 0;
    if ((sides & 1) && SendTo(pair.a, pair.b, kind)) got |= 1;
    if ((sides & 2) && SendTo(pair.b, pair.a, kind)) got |= 2;
    return got;
}

bool ContactTracker::SendTo(Handle self, Handle other, Kind kind) {
    Collider2D* me = Resolve(self);
    if (!me) return false;
    if (kind == Kind::Exit) {
        if (!me->gameObject()->activeInHierarchy()) return false;
    } else {
        const Collider2D* o = Resolve(other);
        if (me->m_slot < 0 || !o || o->m_slot < 0) return false;  // a side left; its exit follows
    }
    // The components are copied as refs first, since a hook may add or destroy some while the loop
    // runs; destroyed ones come back null and are skipped.
    m_receivers.clear();
    for (auto& c : me->gameObject()->components()) m_receivers.emplace_back(c.get());
    for (size_t i = 0; i < m_receivers.size(); ++i) {
        Component* c = m_receivers[i].get();
        if (!c) continue;
        Collider2D* o = Resolve(other);
        if (!o && kind != Kind::Exit) break;  // destroyed by an earlier hook: only its exit is left
        switch (kind) {
            case Kind::Enter:
                ComponentHooks::TriggerEnter(c, o);
                break;
            case Kind::Stay:
                ComponentHooks::TriggerStay(c, o);
                break;
            case Kind::Exit:
                ComponentHooks::TriggerExit(c, o);
                break;
        }
    }
    // Also true when the loop broke off early: some hooks may have had the enter, so this side
    // must still get the exit.
    return true;
}

}  // namespace engine
