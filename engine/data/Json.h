#pragma once
// Plain records as JSON through their field tables: members in declared order; reading starts from a
// freshly constructed record, so missing members take its constructed defaults; unknown members are
// ignored. Texts must be UTF-8: a record holding other text is not written.
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Fields.h"

namespace engine {

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF):
/// the texts a JSON string can hold.
bool IsUtf8(std::string_view text);
/// The length (1 to 4) of the well-formed UTF-8 character `text` starts with, or 0 when it starts with
/// none (or is empty).
size_t Utf8CharLength(std::string_view text);

/// Compact JSON of a record: {"gold":[{"value":5}],"day":3}. None (and `error` set) when a text of it
/// is not UTF-8.
std::optional<std::string> RecordToJson(const void* obj, const FieldTable& table,
                                        std::string* error = nullptr);
/// Reads JSON over the members of `obj` as they are; false (with `error`) on bad JSON or a member of the
/// wrong type.
bool RecordFromJson(const std::string& text, void* obj, const FieldTable& table, std::string* error);

/// JSON text ↔ data tree. Writing gives none (and `error` set) when a text is not UTF-8.
bool ParseJson(const std::string& text, Node& out, std::string& error);
std::optional<std::string> WriteJson(const Node& n, std::string* error = nullptr);

template <Record R>
std::optional<std::string> ToJson(const R& record, std::string* error = nullptr) {
    return RecordToJson(&record, RecordFields<R>(), error);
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
