#include "game/data/UserDataManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <random>

#include "engine/core/Debug.h"
#include "engine/data/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/AES256Cipher.h"
#include "game/foundation/TimeManager.h"

namespace game {
using engine::PlayerPrefs;

namespace {
const std::string kGameData = "GameData";
const std::string kEtcUserInfo = "EtcUserInfo";
// Damaged-record numbers this high come only from a hand edit: left alone, so counting never overflows.
constexpr int kDamagedLimit = 1 << 30;

// 32-bit arithmetic that wraps, as the masked amount is defined.
int Wrap(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }
int Amount(const UserDataInt& gold) { return Wrap(std::int64_t{gold.value} + gold.randValue); }

int DrawMask() {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(100, 9999)(random);
}

// What is stored stays: the game goes on with the record in memory.
void NotStored(const std::string& entry, const std::string& error) {
    engine::Debug::LogError("UserDataManager: \"" + entry + "\" not stored: " + error);
}

int Today() {
    TimeManager* clock = TimeManager::instance();
    return clock ? clock->GetCurrentDay() : 0;
}
}  // namespace

void UserDataManager::Load() {
    std::string stored = PlayerPrefs::GetString(kGameData);
    if (stored.empty()) {
        // First launch: yesterday was the last login, so today's day check counts day 1.
        userEtcInfo.lastLoginDay = Today() - 1;
        userEtcInfo.loginDay = 0;
        Save();
    } else if (key.size() != 32) {
        // Without the settings' key the record cannot be read: leave it untouched rather than call it
        // damaged.
        engine::Debug::LogError("UserDataManager: the settings give no 32-byte cipherKey; \"" + kGameData +
                                "\" is left unread");
    } else {
        std::string problem;
        if (!ReadUserData(stored, problem)) {
            KeepDamaged(kGameData, stored, problem);
            userData = UserData{};
            Save();
        }
    }
    if (userData.goldList.empty()) {
        int mask = DrawMask();
        userData.goldList.push_back(UserDataInt{-mask, mask});
    }
    std::string etc = PlayerPrefs::GetString(kEtcUserInfo);
    if (!etc.empty() && !engine::FromJson(etc, userEtcInfo)) {
        KeepDamaged(kEtcUserInfo, etc, "is not readable JSON");
        SaveEtcInfo();
    }
}

bool UserDataManager::ReadUserData(const std::string& stored, std::string& problem) {
    auto text = AES256Cipher::AES_decrypt(stored, key);
    if (!text) {
        problem = "cannot be decrypted with the settings' cipherKey";
        return false;
    }
    UserData read;
    if (!engine::FromJson(*text, read)) {
        problem = "decrypts to no readable record";
        return false;
    }
    userData = std::move(read);
    return true;
}

void UserDataManager::KeepDamaged(const std::string& entry, const std::string& stored,
                                  const std::string& problem) {
    // Every damaged text stays for a later look, numbered one past the highest kept, so none is ever
    // written over; the oldest beyond kDamagedKept go. The line names neither the key nor the plain text.
    const std::string prefix = entry + ".damaged.";
    std::vector<int> kept;
    for (const std::string& name : PlayerPrefs::KeysStartingWith(prefix)) {
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        int n = 0;
        auto [end, ec] = std::from_chars(first, last, n);
        if (ec == std::errc{} && end == last && n > 0 && n < kDamagedLimit) kept.push_back(n);
    }
    int number = kept.empty() ? 1 : *std::max_element(kept.begin(), kept.end()) + 1;
    auto numbered = [&](int n) { return prefix + std::to_string(n); };
    PlayerPrefs::SetString(numbered(number), stored);
    for (int n : kept)
        if (n <= number - kDamagedKept) PlayerPrefs::DeleteKey(numbered(n));
    engine::Debug::LogError("UserDataManager: the saved \"" + entry + "\" " + problem + "; kept it as \"" +
                            numbered(number) + "\" and started a fresh record");
}

void UserDataManager::Save() {
    std::string error;
    auto json = engine::ToJson(userData, &error);
    auto sealed = json ? AES256Cipher::AES_encrypt(*json, key, &error) : std::nullopt;
    if (!sealed) return NotStored(kGameData, error);
    PlayerPrefs::SetString(kGameData, *sealed);
}

void UserDataManager::SaveEtcInfo() {
    std::string error;
    auto json = engine::ToJson(userEtcInfo, &error);
    if (!json) return NotStored(kEtcUserInfo, error);
    PlayerPrefs::SetString(kEtcUserInfo, *json);
}

bool UserDataManager::AcceptsName(const std::string& decoIndex, const char* caller) {
    // The saved record holds only UTF-8; a name that is not could never be stored.
    if (engine::IsUtf8(decoIndex)) return true;
    engine::Debug::LogError(std::string("UserDataManager: ") + caller +
                            " refused a decoration scene name that is not UTF-8; nothing changed");
    return false;
}

int UserDataManager::GetGold() const { return userData.goldList.empty() ? 0 : Amount(userData.goldList[0]); }

int UserDataManager::AddGold(int amount) {
    if (userData.goldList.empty()) return 0;  // nothing loaded to add to
    UserDataInt& gold = userData.goldList[0];
    gold.value = Wrap(std::int64_t{gold.value} + amount);
    Save();
    return Amount(gold);
}

bool UserDataManager::UseGold(int amount) {
    if (userData.goldList.empty() || GetGold() < amount) return false;
    UserDataInt& gold = userData.goldList[0];
    gold.value = Wrap(std::int64_t{gold.value} - amount);
    Save();
    return true;
}

const UserDecoInfo* UserDataManager::GetDecoInfo(const std::string& decoIndex) const {
    for (const UserDecoInfo& info : userData.decoList)
        if (info.decoIndex == decoIndex) return &info;
    return nullptr;
}

void UserDataManager::AddDecoInfo(const std::string& decoIndex, const std::vector<UserDecoItemInfo>& list) {
    if (!AcceptsName(decoIndex, "AddDecoInfo")) return;
    UserDecoInfo* entry = nullptr;
    for (UserDecoInfo& info : userData.decoList)
        if (info.decoIndex == decoIndex) {
            entry = &info;
            break;
        }
    if (entry) {
        entry->itemList.clear();
    } else {
        entry = &userData.decoList.emplace_back();
        entry->decoIndex = decoIndex;
    }
    entry->itemList.insert(entry->itemList.end(), list.begin(), list.end());
    Save();
}

const UserDecoBuyInfo* UserDataManager::GetDecoBuyInfo(const std::string& decoIndex) const {
    for (const UserDecoBuyInfo& info : userData.decoBuyList)
        if (info.decoIndex == decoIndex) return &info;
    return nullptr;
}

const UserDecoSlotInfo* UserDataManager::GetDecoBuyInfo(const std::string& decoIndex, int categoryIndex,
                                                        int index) const {
    for (const UserDecoBuyInfo& info : userData.decoBuyList) {
        if (info.decoIndex != decoIndex) continue;
        for (const UserDecoSlotInfo& slot : info.itemList)
            if (slot.category == categoryIndex && slot.itemIndex == index) return &slot;
    }
    return nullptr;
}

void UserDataManager::AddDecoBuyInfo(const std::string& decoIndex, const UserDecoSlotInfo& addInfo) {
    if (!AcceptsName(decoIndex, "AddDecoBuyInfo")) return;
    UserDecoBuyInfo* entry = nullptr;
    for (UserDecoBuyInfo& info : userData.decoBuyList)
        if (info.decoIndex == decoIndex) {
            entry = &info;
            break;
        }
    if (!entry) {
        entry = &userData.decoBuyList.emplace_back();
        entry->decoIndex = decoIndex;
    }
    entry->itemList.push_back(addInfo);
    Save();
}

bool UserDataManager::CheckLoginDay() {
    int day = Today();
    if (day == userEtcInfo.lastLoginDay) return false;
    userEtcInfo.loginDay += 1;
    userEtcInfo.lastLoginDay = day;
    SaveEtcInfo();
    return true;
}

void UserDataManager::ResetLoginDay() {
    userEtcInfo.lastLoginDay = Today();
    userEtcInfo.loginDay = 1;
    SaveEtcInfo();
}

void UserDataManager::SetAudioState(int state) {
    userEtcInfo.audioState = state;
    SaveEtcInfo();
}

}  // namespace game
