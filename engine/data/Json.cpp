#include "engine/data/Json.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

Node FromJsonValue(const Json& j) {
    switch (j.type()) {
        case Json::value_t::object: {
            Node n = Node::Map();
            for (auto& [k, v] : j.items()) n.members.emplace_back(k, FromJsonValue(v));
            return n;
        }
        case Json::value_t::array: {
            Node n = Node::Sequence();
            for (auto& v : j) n.items.push_back(FromJsonValue(v));
            return n;
        }
        case Json::value_t::string:
            return Node::Scalar(j.get<std::string>(), Node::Style::String);
        case Json::value_t::boolean:
            return Node::Scalar(j.get<bool>() ? "true" : "false", Node::Style::Bool);
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return Node::Scalar(j.dump(), Node::Style::Number);
        default:
            return Node();
    }
}

Json ToJsonValue(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Map: {
            Json j = Json::object();
            for (auto& [k, v] : n.members) j[k] = ToJsonValue(v);
            return j;
        }
        case Node::Kind::Sequence: {
            Json j = Json::array();
            for (auto& v : n.items) j.push_back(ToJsonValue(v));
            return j;
        }
        case Node::Kind::Scalar:
            if (n.style == Node::Style::Bool) return n.scalar == "true";
            if (n.style == Node::Style::Number) {
                Json number = Json::parse(n.scalar, nullptr, false);
                if (!number.is_discarded()) return number;
            }
            return n.scalar;
        case Node::Kind::Null:
            break;
    }
    return nullptr;
}
}  // namespace

bool ParseJson(const std::string& text, Node& out, std::string& error) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    out = FromJsonValue(j);
    return true;
}

size_t Utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(0);
    size_t length = lead < 0x80   ? 1
                    : lead < 0xC2 ? 0
                    : lead < 0xE0 ? 2
                    : lead < 0xF0 ? 3
                    : lead < 0xF5 ? 4
                                  : 0;
    if (length == 0 || length > text.size()) return 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (length > 1 && (byte(1) < low || byte(1) > high)) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        size_t length = Utf8CharLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::optional<std::string> WriteJson(const Node& n, std::string* error) {
    try {
        return ToJsonValue(n).dump();
    } catch (const Json::exception&) {
        // The writer's only failure: a text that is not UTF-8.
        if (error) *error = "a text is not UTF-8";
        return std::nullopt;
    }
}

std::optional<std::string> RecordToJson(const void* obj, const FieldTable& table, std::string* error) {
    WriteContext ctx;
    return WriteJson(codec::WriteRecord(obj, table, ctx), error);
}

bool RecordFromJson(const std::string& text, void* obj, const FieldTable& table, std::string* error) {
    Node n;
    std::string problem;
    if (!ParseJson(text, n, problem)) {
        if (error) *error = problem;
        return false;
    }
    if (!n.IsMap()) {
        if (error) *error = "expected a JSON object";
        return false;
    }
    ReadContext ctx;
    ctx.file = "json";
    ctx.ignoreUnknown = true;
    codec::ReadRecord(n, obj, table, ctx);
    if (ctx.failed()) {
        if (error) *error = ctx.errors.front().field + ": " + ctx.errors.front().message;
        return false;
    }
    return true;
}

}  // namespace engine
