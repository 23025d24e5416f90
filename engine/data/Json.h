#pragma once
// Plain records as JSON through their field tables: members in declared order, missing members keep
// their values, unknown members are ignored.
#include <string>

#include "engine/data/Fields.h"

namespace engine {

/// Compact JSON of a record: {"gold":[{"value":5}],"day":3}.
std::string RecordToJson(const void* obj, const FieldTable& table);
/// Reads JSON into a record; false (with `error`) on bad JSON or a member of the wrong type.
bool RecordFromJson(const std::string& text, void* obj, const FieldTable& table, std::string* error);

/// JSON text ↔ data tree.
bool ParseJson(const std::string& text, Node& out, std::string& error);
std::string WriteJson(const Node& n);

template <Record R>
std::string ToJson(const R& record) {
    return RecordToJson(&record, RecordFields<R>());
}

/// Fills `record` from JSON; on failure `record` is left as it was.
template <Record R>
bool FromJson(const std::string& text, R& record, std::string* error = nullptr) {
    R copy = record;
    if (!RecordFromJson(text, &copy, RecordFields<R>(), error)) return false;
    record = std::move(copy);
    return true;
}

}  // namespace engine
