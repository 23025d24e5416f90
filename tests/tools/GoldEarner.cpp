// Earns gold through the player's real user data, one coin a save, so a test can kill it at any moment:
// `gold_earner FOLDER [SAVES]` prints "start N" once loaded, then "stored N" after each save that reached
// the store. Exits 1 when another process holds the folder.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/Player.h"
#include "engine/platform/UserFolderLock.h"
#include "engine/system/Paths.h"
#include "game/GameTypes.h"
#include "game/data/UserDataManager.h"

namespace {
// Straight to the pipe: what is printed is out of the process before the next save starts.
void Say(const std::string& word, int gold) {
    std::string line = word + " " + std::to_string(gold) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) std::exit(3);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gold_earner FOLDER [SAVES]\n");
        return 2;
    }
    engine::Paths::SetUserData(argv[1]);
    engine::UserFolderLock lock(engine::Paths::UserData());
    if (!lock.locked()) {
        std::fprintf(stderr, "%s\n", lock.error().c_str());
        return 1;
    }
    const long saves = argc > 2 ? std::strtol(argv[2], nullptr, 10) : LONG_MAX;
    game::RegisterTypes();
    engine::Player player;
    game::UserDataManager* data = game::UserDataManager::instance();
    data->Load();
    Say("start", data->GetGold());
    for (long i = 0; i < saves; ++i) {
        int gold = data->AddGold(1);
        if (data->IsStored()) Say("stored", gold);
    }
    return 0;
}
