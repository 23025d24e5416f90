#pragma once
// Plain records as JSON through their field tables: members in declared order; reading starts from a
// freshly constructed record, so missing members take its constructed defaults; unknown members are
// ignored.
#include <string>

#include "engine/data/Fields.h"

namespace engine {

/// Compact JSON of a record: {"gold":[{"value":5}],"day":3}.
std::string RecordToJson(const void* obj, const FieldTable& table);
/// Reads JSON over the members of `obj` as they are; false (with `error`) on bad JSON or a member of the
/// wrong type.
bool RecordFromJson(const std::string& text, void* obj, const FieldTable& table, std::string* error);

/// JSON text ↔ data tree.
bool ParseJson(const std::string& text, Node& out, std::string& error);
std::string WriteJson(const Node& n);

template <Record R>
std::string ToJson(const R& record) {
    return RecordToJson(&record, RecordFields<R>());
}

/// The record `text` holds, read into a fresh R; on failure `record` is left as it was.
template <Record R>
bool FromJson(const std::string& text, R& record, std::string* error = nullptr) {
    R fresh{};
    if (!RecordFromJson(text, &fresh, RecordFields<R>(), error)) return false;
    record = std::move(fresh);
    return true;
}

}  // namespace engine
