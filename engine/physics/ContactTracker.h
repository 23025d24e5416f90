#pragma once
// Turns the contact begins and ends Box2D reports into the trigger hooks, after each step. Colliders are
// kept by handle, so a side destroyed meanwhile is seen as gone instead of read after it was freed.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class Component;

class ContactTracker {
  public:
    /// Notes that two colliders began to touch.
    void Begin(const Collider2D* a, const Collider2D* b);
    /// Notes that two colliders stopped touching. `rebuilt`: the fixture is being replaced, so the
    /// contact goes on when the same pair begins again in the same step.
    void End(const Collider2D* a, const Collider2D* b, bool rebuilt);
    /// Sends exits, enters and stays for what was noted since the last call, with Time::deltaTime set
    /// to the physics step meanwhile.
    void Deliver();
    /// Forgets every contact and note.
    void Clear();

  private:
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    enum class State : std::uint8_t { Fresh, Entered, Lasting, Rebuilt };
    struct Pair {
        Handle a, b;
        bool operator==(const Pair&) const = default;
    };
    struct Note {
        Pair pair;
        bool begin;
        bool rebuilt;
    };
    struct Contact {
        Pair pair;
        State state;
        std::uint8_t sides;  // bit 0: a got the enter, bit 1: b did; only they get the exit
    };

    static Pair MakePair(const Collider2D* a, const Collider2D* b);
    void Apply(const Note& note);
    void EndContact(size_t index);
    /// Sends `kind` to both sides; returns the sides that got it (bits as in Contact::sides).
    std::uint8_t Send(const Pair& pair, Kind kind, std::uint8_t sides);
    /// Sends `kind` to every component of `self`'s object. False when there was no one to send to.
    bool SendTo(Handle self, Handle other, Kind kind);

    std::vector<Note> m_notes;  // since the last delivery
    std::vector<Note> m_batch;  // being applied
    std::vector<Contact> m_contacts;
    std::vector<Contact> m_exits;
    std::vector<Ref<Component>> m_receivers;
};

}  // namespace engine
