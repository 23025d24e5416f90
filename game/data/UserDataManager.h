#pragma once
// Everything the game remembers about the player between launches: gold, decoration layouts and
// purchases, the login-day counter and the sound state. Every change is stored at once: the main record
// encrypted under "GameData", the counters as plain JSON under "EtcUserInfo". A change whose write fails
// stays in memory and is stored with the next change; a stored record is only ever written over by one
// this run has read.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/system/Settings.h"
#include "game/data/UserData.h"
#include "game/data/UserEtcInfo.h"
#include "game/foundation/Immortal.h"

namespace game {

class UserDataManager : public Immortal<UserDataManager> {
  public:
    /// The cipher key of the main record: the settings' cipherKey (32 bytes). Never logged.
    std::string key = engine::Settings::CipherKey();
    /// The main record in memory; fresh until Load.
    UserData userData;
    /// The counters in memory; all 0 until Load.
    UserEtcInfo userEtcInfo;

    /// How many damaged records of each key are kept; older ones are dropped.
    static constexpr int kDamagedKept = 10;

    /// Loads both records; after it the gold list holds exactly one entry. A missing "GameData" is the
    /// first launch. A stored record that is damaged (not a text, empty, not decryptable, not a record)
    /// is kept aside (one error line) and a fresh record takes its place and is stored; one with a
    /// negative gold amount is kept aside too and read with 0 gold. Each one is kept under its key +
    /// ".damaged.N", N one past the highest kept (from 1), so the newest has the highest number; the
    /// kDamagedKept newest stay. A record kept by an older version under key + ".damaged" stays as it
    /// is. A record the store cannot read, or a damaged one it cannot keep aside, is left as it is and
    /// not written this run: the game plays with a fresh record (one error line) and reads it again at
    /// the next launch. Without a usable key "GameData" is neither read nor replaced.
    void Load();
    /// Stores userData under "GameData": its JSON encrypted under `key`. A record that cannot be
    /// written (a text not UTF-8) is not stored, and what is stored stays, with one error line. When the
    /// store fails the record waits for the next save of either record (one error line until a write
    /// works again); changes waiting in "EtcUserInfo" are stored with it.
    void Save();
    /// Stores userEtcInfo under "EtcUserInfo" as plain JSON; as Save when it cannot be written.
    void SaveEtcInfo();

    /// The gold amount (0 with no gold entry).
    int GetGold() const;
    /// Whether every change of this run is in the store.
    bool IsStored() const { return !m_gameData.pending && !m_etcInfo.pending; }

    /// Adds `amount`, stores, and returns the new amount (0, nothing stored, before Load). The amount
    /// stops at the largest int; a negative amount is refused with one error line.
    int AddGold(int amount);
    /// Takes `amount` and stores when the amount held covers it; whether it did. A negative amount takes
    /// nothing.
    bool UseGold(int amount);
    /// A purchase: takes `amount` and appends the bought item to the scene's entry in one store, so the
    /// gold never goes without the item. Nothing changes when the gold is short or the name is refused.
    bool UseGold(int amount, const std::string& decoIndex, const UserDecoSlotInfo& addInfo);

    /// The saved layout of a decoration scene, or nullptr (valid until the next change).
    const UserDecoInfo* GetDecoInfo(const std::string& decoIndex) const;
    /// Replaces the saved layout of a decoration scene with `list`, in list order, and stores. A name
    /// that is not UTF-8 is refused with one error line and nothing changes.
    void AddDecoInfo(const std::string& decoIndex, const std::vector<UserDecoItemInfo>& list);
    /// The same with a decoration scene's editing records: the `info` of each, in list order.
    template <class EditList>
    requires(!std::is_same_v<EditList, std::vector<UserDecoItemInfo>>) void AddDecoInfo(
        const std::string& decoIndex, const EditList& list);
    /// The bought items of a decoration scene, or nullptr (valid until the next change).
    const UserDecoBuyInfo* GetDecoBuyInfo(const std::string& decoIndex) const;
    /// The first bought slot of that scene, category and item, or nullptr: non-null means bought.
    const UserDecoSlotInfo* GetDecoBuyInfo(const std::string& decoIndex, int categoryIndex, int index) const;
    /// Appends a bought item to the scene's entry (made when missing) and stores. A name that is not
    /// UTF-8 is refused as by AddDecoInfo.
    void AddDecoBuyInfo(const std::string& decoIndex, const UserDecoSlotInfo& addInfo);

    /// Login days counted in the current reward cycle.
    int GetLoginDay() const { return userEtcInfo.loginDay; }
    /// Counts today's login and stores when today is not the last counted day; whether it counted.
    bool CheckLoginDay();
    /// Starts a new reward cycle today (loginDay 1) and stores.
    void ResetLoginDay();

    /// Starts the game again from the beginning: the stored records are removed and fresh ones loaded,
    /// as at the first launch (no gold, no layouts or purchases, the login days counted anew). The sound
    /// state stays: it is a setting, not progress. Damaged records kept aside stay for a look.
    void StartAgain();

    /// 0: sound on; 1: muted.
    int GetAudioState() const { return userEtcInfo.audioState; }
    /// Sets the sound state and stores.
    void SetAudioState(int state);

  private:
    // A stored record's state this run: `held` when the stored one was not read (nothing is written over
    // it), `pending` when a change waits to be stored.
    struct Entry {
        bool held = false;
        bool pending = false;
    };
    Entry m_gameData;
    Entry m_etcInfo;
    bool m_toldNotStored = false;  // the failing store was reported: not again until a write works

    bool ReadUserData(const std::string& stored, std::string& problem);
    void ReplaceDamaged(const std::string& entry, const std::string& problem);
    static bool KeepDamaged(const std::string& entry, const std::string& problem, const char* outcome);
    void StoreChanges();
    static bool AcceptsName(const std::string& decoIndex, const char* caller);
    /// The bought items' entry of a scene, appended when missing.
    UserDecoBuyInfo& BuyEntry(const std::string& decoIndex);
    /// Takes `amount` in memory when the amount held covers it.
    bool TakeGold(int amount);
};

template <class EditList>
requires(!std::is_same_v<EditList, std::vector<UserDecoItemInfo>>) void UserDataManager::AddDecoInfo(
    const std::string& decoIndex, const EditList& list) {
    std::vector<UserDecoItemInfo> infos;
    for (const auto& edit : list) {
        if constexpr (requires { edit->info; })
            infos.push_back(edit->info);
        else
            infos.push_back(edit.info);
    }
    AddDecoInfo(decoIndex, infos);
}

}  // namespace game
