/*
 * Maps class names to engine handles in one table that Set writes and Find reads.
 */
#include "game/foundation/SingleInstances.h"

#include <map>

#include "engine/core/Ref.h"

namespace game {
namespace {
std::map<std::string, engine::Ref<engine::Component>, std::less<>>& Table() {
    // Built on the first call, so callers running during static initialisation find it ready.
    static std::map<std::string, engine::Ref<engine::Component>, std::less<>> table;
    return table;
}
}  // namespace

engine::Component* SingleInstances::Find(std::string_view typeName) {
    auto& table = Table();
    auto it = table.find(typeName);
    return it == table.end() ? nullptr : it->second.get();
}

void SingleInstances::Set(const std::string& typeName, engine::Component* instance) {
    // Clearing with nullptr keeps the key and empties its handle.
    Table()[typeName] = instance;
}

}  // namespace game
