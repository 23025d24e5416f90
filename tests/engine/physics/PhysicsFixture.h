#pragma once
// Shared pieces of the physics tests: a Settings file with a small layer matrix, a player stepping once per
// physics step, and a component that writes every trigger hook it gets into a log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Player.h"
#include "engine/system/Settings.h"

namespace engine::physics_test {

/// Logs "label:hook:other" for each trigger hook (label: the object's name unless set); `other` reads
/// "none" when it is nullptr.
class TriggerProbe : public Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::vector<float>* deltas = nullptr;  // Time::deltaTime seen inside the hooks

  protected:
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }

  private:
    void Note(const char* hook, Collider2D* other) {
        if (log)
            log->push_back((label.empty() ? name() : label) + ":" + hook + ":" +
                           (other ? other->name() : "none"));
        if (deltas) deltas->push_back(Time::deltaTime);
    }
};

class PhysicsFixture : public testing::Test {
  protected:
    /// Layers 0..3; Default touches Default, Trigger touches Target and Trigger; Water touches nothing.
    static constexpr const char* kSettings = R"(layers: [Default, Trigger, Target, Water]
layerCollisions:
  Default: [Default]
  Trigger: [Target, Trigger]
)";

    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("meadow-physics-" + std::to_string(getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        std::ofstream(m_dir / "settings.yaml") << kSettings;
        ASSERT_TRUE(Settings::Load(m_dir / "settings.yaml"));
        // One physics step per frame keeps the counts exact.
        player = std::make_unique<Player>(Player::Options{0.02f});
    }
    void TearDown() override {
        player.reset();
        Settings::Reset();
        std::filesystem::remove_all(m_dir);
    }

    /// An object at `position` with a circle collider and a probe writing to `log`.
    CircleCollider2D* Circle(const std::string& name, Vector2 position, float radius, bool trigger,
                             GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        go->AddComponent<TriggerProbe>()->log = &log;
        return c;
    }
    BoxCollider2D* Box(const std::string& name, Vector2 position, Vector2 size, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* c = go->AddComponent<BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        go->AddComponent<TriggerProbe>()->log = &log;
        return c;
    }
    /// The log since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    using Log = std::vector<std::string>;

    std::unique_ptr<Player> player;
    std::vector<std::string> log;

  private:
    std::filesystem::path m_dir;
};

}  // namespace engine::physics_test
