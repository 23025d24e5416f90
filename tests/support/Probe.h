/*
 * Two behaviours whose effects a test can read back: one turns hook calls into lines of text, the
 * other adds up method calls in an integer. The lines of all probes go into a single list in call
 * order, told apart by tag.
 */
#pragma once
// Test components: Probe records its hooks; Holder has a field of every kind scene files use.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace test {

/// Every hook appends "<tag>.<Hook>" to `journal`.
class Probe : public engine::Behaviour {
  public:
    // Shared by all instances and not cleared in this class, so a test that compares the whole
    // list has to empty it first.
    static inline std::vector<std::string> journal;
    std::string tag = "P";
    bool logUpdates = true;  // Update/LateUpdate/OnGUI lines, once per frame each
    static void Reflect(engine::Fields<Probe>& f);

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnGUI() override {
        if (logUpdates) Note("OnGUI");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    // The tag is read at the moment of the call: with the default, Awake gives "P.Awake", and a
    // later change of tag affects only later lines.
    void Note(const std::string& hook) { journal.push_back(tag + "." + hook); }
};

enum class Mode { Idle, Run, Jump };
// The argument picks the overload by its type alone; its value is unused.
std::span<const engine::EnumEntry> EnumNames(Mode);

struct Item {
    std::string id;
    int count = 1;
    static void Reflect(engine::Fields<Item>& f);
};

class Holder : public engine::Behaviour {
  public:
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    std::string scene;  // names a scene file
    Mode mode = Mode::Idle;
    engine::Vector2 pos;
    engine::Color tint;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Holder> other;
    std::vector<engine::Ref<Holder>> list;
    Item item;
    std::vector<Item> items;
    engine::Event onDone;
    // Left out of Reflect, unlike the fields above. From 0, Hit() and then Add(5) leave 6.
    int hits = 0;
    void Hit() { ++hits; }
    void Add(int n) { hits += n; }
    static void Reflect(engine::Fields<Holder>& f);
};

/// Registers the test types (idempotent).
void RegisterTestTypes();

}  // namespace test
