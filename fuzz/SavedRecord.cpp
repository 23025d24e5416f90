// The saved records on any text, as UserDataManager reads them: a record read is one it can store again,
// and what it stores reads back the same; a refused text leaves the record as it was. The same for any
// JSON through the data tree.
#include <string>

#include "FuzzSupport.h"
#include "engine/data/Json.h"
#include "game/data/UserData.h"
#include "game/data/UserEtcInfo.h"

namespace {
template <class R>
void CheckRecord(const std::string& text) {
    R record{};
    const std::string fresh = engine::ToJson(record).value();
    if (!engine::FromJson(text, record)) {
        FUZZ_CHECK(engine::ToJson(record).value() == fresh);
        return;
    }
    std::string error;
    auto stored = engine::ToJson(record, &error);
    FUZZ_CHECK(stored.has_value());
    R again{};
    FUZZ_CHECK(engine::FromJson(*stored, again));
    FUZZ_CHECK(engine::ToJson(again) == stored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CheckRecord<game::UserData>(text);
    CheckRecord<game::UserEtcInfo>(text);

    engine::Node tree;
    std::string error;
    if (engine::ParseJson(text, tree, error)) {
        auto written = engine::WriteJson(tree);
        FUZZ_CHECK(written.has_value());
        engine::Node again;
        FUZZ_CHECK(engine::ParseJson(*written, again, error));
        FUZZ_CHECK(engine::WriteJson(again) == written);
    }
    return 0;
}
