/*
 * Holds the player's two records in memory and writes them through to PlayerPrefs: the main one as
 * encrypted JSON, the login and audio one as plain JSON. Load comes first and fills both. After
 * that each change alters the record in memory, marks its entry as pending and lets StoreChanges
 * write whatever is waiting. An entry marked as held is not written, so what is stored outlives a
 * run that could not read it or set it aside. Damaged records are copied under a numbered name
 * before a fresh one replaces them.
 */
#include "game/data/UserDataManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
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
// An amount of 500 under the mask 1200 is kept as value -700. The sum is formed in 64 bits, so it
// cannot overflow before Wrap cuts it to 32.
int Amount(const UserDataInt& gold) { return Wrap(std::int64_t{gold.value} + gold.randValue); }

int DrawMask() {
    // Seeded once, at the first draw. Both ends of the range can come up and 0 cannot, so the
    // stored value always differs from the amount.
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(100, 9999)(random);
}

// What is stored stays: the game goes on with the record in memory.
void NotStored(const std::string& entry, const std::string& error) {
    engine::Debug::LogError("UserDataManager: \"" + entry + "\" not stored: " + error);
}

int Today() {
    TimeManager* clock = TimeManager::instance();
    // Without a clock each day reads as 0.
    return clock ? clock->GetCurrentDay() : 0;
}
}  // namespace

void UserDataManager::Load() {
    // Marks left by an earlier load are reset, so an entry held until now can be written again;
    // StartAgain depends on this.
    m_gameData = {};
    m_etcInfo = {};
    m_toldNotStored = false;
    std::vector<std::string> unread;  // records the store could not read: left as they are this run
    std::string readError;
    std::string stored;
    switch (PlayerPrefs::FindString(kGameData, stored, &readError)) {
        case PlayerPrefs::Lookup::Missing:
            // First launch: yesterday was the last login, so today's day check counts day 1.
            userEtcInfo.lastLoginDay = Today() - 1;
            // Save below writes the main record only. If the store still has an "EtcUserInfo"
            // entry, it is read into this same record further down.
            userEtcInfo.loginDay = 0;
            Save();
            break;
        case PlayerPrefs::Lookup::Failed:
            // A failed lookup says nothing about what is stored, so a save in this run could
            // destroy good progress.
            m_gameData.held = true;
            unread.push_back(kGameData);
            break;
        case PlayerPrefs::Lookup::OtherKind:
            ReplaceDamaged(kGameData, "is not a text");
            break;
        case PlayerPrefs::Lookup::Found:
            if (key.size() != 32) {
                // Without the settings' key the record cannot be read: leave it untouched rather than call
                // it damaged.
                engine::Debug::LogError("UserDataManager: the settings give no 32-byte cipherKey; \"" +
                                        kGameData + "\" is left unread");
            } else if (std::string problem; !ReadUserData(stored, problem)) {
                ReplaceDamaged(kGameData, problem);
            } else if (!userData.goldList.empty() && GetGold() < 0) {
                // No save makes a negative amount: the record is kept for a look, the rest of it is played.
                UserDataInt& gold = userData.goldList[0];
                // Minus the mask stands for 0 gold: with the mask 1200 the value becomes -1200.
                gold.value = Wrap(-std::int64_t{gold.randValue});
                // The repaired record may replace the stored one only after the original has been
                // copied; when the copy fails, the entry is held instead.
                if (KeepDamaged(kGameData, "holds a negative gold amount", "went on with 0 gold"))
                    Save();
                else
                    m_gameData.held = true;
            }
            break;
    }
    // A first launch or a replaced record has no gold entry yet, and AddGold and TakeGold do
    // nothing without one. The new entry stands for 0 gold and reaches the store with the next
    // save of the main record.
    if (userData.goldList.empty()) {
        int mask = DrawMask();
        userData.goldList.push_back(UserDataInt{-mask, mask});
    }
    std::string etc;
    std::string etcError;
    switch (PlayerPrefs::FindString(kEtcUserInfo, etc, &etcError)) {
        case PlayerPrefs::Lookup::Missing:
            break;
        case PlayerPrefs::Lookup::Failed:
            m_etcInfo.held = true;
            // When both lookups fail, the single log line gives the reason of the first, so that
            // one is not overwritten.
            if (unread.empty()) readError = etcError;
            unread.push_back(kEtcUserInfo);
            break;
        case PlayerPrefs::Lookup::OtherKind:
            ReplaceDamaged(kEtcUserInfo, "is not a text");
            break;
        case PlayerPrefs::Lookup::Found:
            if (etc.empty())
                ReplaceDamaged(kEtcUserInfo, "is empty");
            else if (!engine::FromJson(etc, userEtcInfo))
                ReplaceDamaged(kEtcUserInfo, "is not readable JSON");
            break;
    }
    if (!unread.empty()) {
        std::string names = "\"" + unread[0] + "\"" + (unread.size() > 1 ? " and \"" + unread[1] + "\"" : "");
        engine::Debug::LogError("UserDataManager: cannot read the saved " + names + " (" + readError +
                                "); playing with a fresh record that is not stored this run, so what is "
                                "stored stays for the next launch");
    }
}

// `problem` is worded to follow the record's name in the log line, as in: the saved "GameData" is
// empty.
bool UserDataManager::ReadUserData(const std::string& stored, std::string& problem) {
    if (stored.empty()) {
        problem = "is empty";
        return false;
    }
    auto text = AES256Cipher::AES_decrypt(stored, key);
    if (!text) {
        problem = "cannot be decrypted with the settings' cipherKey";
        return false;
    }
    // Parsed into a local record first, so a text that fails halfway leaves `userData` as it was.
    UserData read;
    if (!engine::FromJson(*text, read)) {
        problem = "decrypts to no readable record";
        return false;
    }
    userData = std::move(read);
    return true;
}

void UserDataManager::ReplaceDamaged(const std::string& entry, const std::string& problem) {
    Entry& state = entry == kGameData ? m_gameData : m_etcInfo;
    // The copy comes before the overwrite. If it fails, the stored original is the only one there
    // is, and holding the entry keeps later saves off it.
    if (!KeepDamaged(entry, problem, "started a fresh record")) {
        state.held = true;
        return;
    }
    if (&state == &m_gameData) {
        // The fresh record is stored without a gold entry; Load adds one in memory afterwards.
        userData = UserData{};
        Save();
    } else {
        SaveEtcInfo();
    }
}

bool UserDataManager::KeepDamaged(const std::string& entry, const std::string& problem, const char* outcome) {
    // Every damaged record stays for a later look, exactly as stored and numbered one past the highest
    // kept, so none is ever written over; the oldest beyond kDamagedKept go. The line names neither the
    // key nor the plain text.
    const std::string prefix = entry + ".damaged.";
    std::vector<int> kept;
    for (const std::string& name : PlayerPrefs::KeysStartingWith(prefix)) {
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        int n = 0;
        auto [end, ec] = std::from_chars(first, last, n);
        // "GameData.damaged.3" counts as 3. With "GameData.damaged.3x" the parse stops before the
        // end, so that key is neither counted nor deleted.
        if (ec == std::errc{} && end == last && n > 0 && n < kDamagedLimit) kept.push_back(n);
    }
    // Gaps are not filled: with 2 and 5 kept, the next number is 6.
    int number = kept.empty() ? 1 : *std::max_element(kept.begin(), kept.end()) + 1;
    auto numbered = [&](int n) { return prefix + std::to_string(n); };
    std::string error;
    if (!PlayerPrefs::CopyKey(entry, numbered(number), &error)) {
        engine::Debug::LogError("UserDataManager: the saved \"" + entry + "\" " + problem +
                                " and cannot be kept aside (" + error +
                                "); playing with a fresh record that is not stored this run, so the saved "
                                "one stays as it is");
        return false;
    }
    // Old copies go only after the new one is stored. If kDamagedKept were 3, number 6 would
    // remove 3 and below and leave 4, 5 and 6.
    for (int n : kept)
        if (n <= number - kDamagedKept) PlayerPrefs::DeleteKey(numbered(n));
    engine::Debug::LogError("UserDataManager: the saved \"" + entry + "\" " + problem + "; kept it as \"" +
                            numbered(number) + "\" and " + outcome);
    return true;
}

void UserDataManager::Save() {
    // The mark stays set when the write fails, and that is how a later StoreChanges knows this
    // record is still waiting.
    m_gameData.pending = true;
    StoreChanges();
}

void UserDataManager::SaveEtcInfo() {
    m_etcInfo.pending = true;
    StoreChanges();
}

void UserDataManager::StoreChanges() {
    // Every record with a change waiting goes out, so one that a failed write left behind is stored with
    // the next change of either. A record held this run is never written.
    std::string storeError;
    bool failed = false;
    for (Entry* state : {&m_gameData, &m_etcInfo}) {
        if (!state->pending || state->held) continue;
        const bool main = state == &m_gameData;
        const std::string& entry = main ? kGameData : kEtcUserInfo;
        std::string error;
        std::optional<std::string> text;
        if (main) {
            auto json = engine::ToJson(userData, &error);
            // Encryption is skipped when there is no JSON; `error` then still holds the reason
            // from ToJson.
            text = json ? AES256Cipher::AES_encrypt(*json, key, &error) : std::nullopt;
        } else {
            text = engine::ToJson(userEtcInfo, &error);
        }
        if (!text) {
            // Dropping the mark also keeps the same error from being logged at each change of the
            // other record. The next change of this one sets it again.
            state->pending = false;  // it could never be written: what is stored stays
            NotStored(entry, error);
        } else if (!failed && PlayerPrefs::SetString(entry, *text, &storeError)) {
            state->pending = false;
        } else {
            failed = true;  // the other record waits too rather than wait on a failing store again
        }
    }
    // A store that keeps failing is reported once. A pass without a failed write clears the mark,
    // so a later failure is reported anew.
    if (failed && !m_toldNotStored) {
        engine::Debug::LogError("UserDataManager: progress cannot be saved (" + storeError +
                                "); the game goes on and stores it with the next change");
    }
    m_toldNotStored = failed;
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
    // A negative amount is refused rather than treated as spending, because it would skip the
    // check that there is enough gold.
    if (amount < 0) {
        engine::Debug::LogError("UserDataManager: AddGold refused a negative amount (" +
                                std::to_string(amount) + "); gold is taken by UseGold");
        return GetGold();
    }
    UserDataInt& gold = userData.goldList[0];
    // The amount stops at the largest int rather than wrap round to a debt.
    std::int64_t sum = std::min<std::int64_t>(std::int64_t{Amount(gold)} + amount, INT_MAX);
    // Adding 100 to 2147483600 stops at 2147483647; with the mask 1200 the stored value is then
    // 2147482447.
    gold.value = Wrap(sum - gold.randValue);
    Save();
    return Amount(gold);
}

// Changes memory only, so the caller has to save. That lets a purchase put the gold and the item
// into one write.
bool UserDataManager::TakeGold(int amount) {
    // A negative amount would add gold. An amount of 0 passes, so an item that costs nothing can
    // be taken the same way.
    if (amount < 0 || userData.goldList.empty() || GetGold() < amount) return false;
    UserDataInt& gold = userData.goldList[0];
    // Only the value moves and the mask stays: -700 under the mask 1200 is 500 gold, and taking
    // 200 gives -900, which is 300.
    gold.value = Wrap(std::int64_t{gold.value} - amount);
    return true;
}

bool UserDataManager::UseGold(int amount) {
    if (!TakeGold(amount)) return false;
    Save();
    return true;
}

bool UserDataManager::UseGold(int amount, const std::string& decoIndex, const UserDecoSlotInfo& addInfo) {
    // The name is checked before the gold is taken, so a refused name costs nothing.
    if (!AcceptsName(decoIndex, "UseGold") || !TakeGold(amount)) return false;
    BuyEntry(decoIndex).itemList.push_back(addInfo);
    // One save covers both changes, so the store does not get the payment without the item.
    Save();
    return true;
}

// The pointer leads into `decoList` and can go stale as soon as AddDecoInfo adds a scene or Load
// replaces the record.
const UserDecoInfo* UserDataManager::GetDecoInfo(const std::string& decoIndex) const {
    for (const UserDecoInfo& info : userData.decoList)
        if (info.decoIndex == decoIndex) return &info;
    return nullptr;
}

// Replaces the scene's whole layout; an empty `list` leaves an entry without items. `list` must
// not refer into `decoList`, whose entries are cleared or may move before the items are copied.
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

// Null means the item has not been bought: either the scene has no entry or none of its slots has
// this category and index.
const UserDecoSlotInfo* UserDataManager::GetDecoBuyInfo(const std::string& decoIndex, int categoryIndex,
                                                        int index) const {
    for (const UserDecoBuyInfo& info : userData.decoBuyList) {
        if (info.decoIndex != decoIndex) continue;
        for (const UserDecoSlotInfo& slot : info.itemList)
            if (slot.category == categoryIndex && slot.itemIndex == index) return &slot;
    }
    return nullptr;
}

// Finds the scene's entry or adds an empty one, without saving. The reference holds only until
// `decoBuyList` grows again, so callers use it at once.
UserDecoBuyInfo& UserDataManager::BuyEntry(const std::string& decoIndex) {
    for (UserDecoBuyInfo& info : userData.decoBuyList)
        if (info.decoIndex == decoIndex) return info;
    UserDecoBuyInfo& entry = userData.decoBuyList.emplace_back();
    entry.decoIndex = decoIndex;
    return entry;
}

// Records an item without taking gold; the UseGold overload with a slot is the one that also
// charges for it.
void UserDataManager::AddDecoBuyInfo(const std::string& decoIndex, const UserDecoSlotInfo& addInfo) {
    if (!AcceptsName(decoIndex, "AddDecoBuyInfo")) return;
    BuyEntry(decoIndex).itemList.push_back(addInfo);
    Save();
}

bool UserDataManager::CheckLoginDay() {
    int day = Today();
    // Any other day counts, even an earlier one after the clock was set back, and missed days do
    // not reset the count. A first launch stored yesterday, so its first check makes `loginDay` 1
    // and further checks that day return false.
    if (day == userEtcInfo.lastLoginDay) return false;
    userEtcInfo.loginDay += 1;
    userEtcInfo.lastLoginDay = day;
    SaveEtcInfo();
    return true;
}

void UserDataManager::ResetLoginDay() {
    // Today is entered as already counted, so CheckLoginDay does not raise the 1 to 2 on the same
    // day.
    userEtcInfo.lastLoginDay = Today();
    userEtcInfo.loginDay = 1;
    SaveEtcInfo();
}

void UserDataManager::StartAgain() {
    const int audioState = userEtcInfo.audioState;
    // Both entries have to be gone before Load, which then finds nothing and takes the
    // first-launch path.
    PlayerPrefs::DeleteKey(kGameData);
    PlayerPrefs::DeleteKey(kEtcUserInfo);
    // Load does not empty the records when the entries are missing, so the old progress is cleared
    // here.
    userData = UserData();
    userEtcInfo = UserEtcInfo();
    Load();
    // The audio setting outlives the restart. It is put back after Load, once the held mark has
    // been reset and the entry can be written.
    if (audioState != 0) SetAudioState(audioState);
}

void UserDataManager::SetAudioState(int state) {
    userEtcInfo.audioState = state;
    SaveEtcInfo();
}

}  // namespace game
