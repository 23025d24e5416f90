/*
 * Turns JSON text into Node trees and back, and moves records through both by their field tables.
 * Reading first scans the text for its nesting depth, then lets the parser's events build the tree
 * in NodeBuilder, and finally hands the root map to the record codec. Writing goes the other way:
 * record to Node, Node to a Json value, value to compact text. The UTF-8 functions work on raw
 * bytes and share nothing with the rest.
 */
#include "engine/data/Json.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

// Saved records are a few levels deep; a deeper text (damaged or hostile) is refused before it is parsed,
// as the parser and the tree it builds recurse once per level.
constexpr int kMaxDepth = 256;

// The line (1-based) where `text` first nests deeper than kMaxDepth, or 0. Brackets inside strings do not
// count; whether the text is JSON at all is left to the parser.
int LineTooDeep(const std::string& text) {
    // 256 nested brackets pass; the 257th opening one returns the line it stands on. Lines start
    // at 1 so that 0 can mean "not too deep".
    int depth = 0, line = 1;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            // The character after a backslash is skipped whatever it is: \" does not end the
            // string, while in \\" the second backslash is used up and the quote does end it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return line;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

// Builds the node tree straight from the parser's events: one pass, no intermediate tree, members kept
// in text order (the ordered tree's key lookup made a record of many keys quadratic to read).
class NodeBuilder : public nlohmann::json_sax<Json> {
  public:
    // Filled when the outermost value is complete; until then finished values go into the
    // containers on m_open.
    Node root;

    bool null() override { return Add(Node()); }
    bool boolean(bool v) override { return Add(Node::Scalar(v ? "true" : "false", Node::Style::Bool)); }
    bool number_integer(number_integer_t v) override {
        return Add(Node::Scalar(std::to_string(v), Node::Style::Number));
    }
    bool number_unsigned(number_unsigned_t v) override {
        return Add(Node::Scalar(std::to_string(v), Node::Style::Number));
    }
    bool number_float(number_float_t v, const string_t&) override {
        // The library's own float text reads back as the same double, so 0.1 is kept as "0.1".
        return Add(Node::Scalar(Json(v).dump(), Node::Style::Number));
    }
    bool string(string_t& v) override { return Add(Node::Scalar(std::move(v), Node::Style::String)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Node::Map()); }
    bool key(string_t& k) override {
        // The key arrives before its value, so it waits beside its open map until Add pairs the
        // two.
        m_open.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Node::Sequence()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    struct OpenNode {
        Node node;
        std::string key;
    };
    // The containers not yet closed, outermost first. For {"gold":[5]} the map is opened, then the
    // list; 5 goes into the list, closing the list adds it to the map under "gold", and closing
    // the map makes it the root.
    std::vector<OpenNode> m_open;

    bool Open(Node n) {
        m_open.push_back({std::move(n), {}});
        return true;
    }
    bool Close() {
        Node done = std::move(m_open.back().node);
        // Popped before Add, so that Add finds the parent on top and not the container being
        // closed.
        m_open.pop_back();
        return Add(std::move(done));
    }
    bool Add(Node n) {
        if (m_open.empty()) {
            root = std::move(n);
        } else if (OpenNode& top = m_open.back(); top.node.IsMap()) {
            top.node.members.emplace_back(std::move(top.key), std::move(n));
        } else {
            top.node.items.push_back(std::move(n));
        }
        // Returning true tells the parser to go on; false would stop it.
        return true;
    }
};

Json ToJsonValue(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Map: {
            Json j = Json::object();
            // Assigning by key means that a repeated key keeps its first position and takes the
            // last value.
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
                // Parsed without exceptions: a scalar marked Number whose text is no JSON number
                // comes back discarded and is written as a string below, as plain text is.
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
    if (int line = LineTooDeep(text)) {
        error =
            "line " + std::to_string(line) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    NodeBuilder builder;
    if (!Json::sax_parse(text, &builder)) {
        error = "not valid JSON";
        return false;
    }
    // Assigned after a full parse, so on failure the caller's tree is untouched.
    out = std::move(builder.root);
    return true;
}

size_t Utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(0);
    // The lead byte gives the length. 0x80 to 0xBF can only continue a character, 0xC0 and 0xC1
    // could only start overlong forms, and 0xF5 upwards lies past U+10FFFF, so these give 0.
    size_t length = lead < 0x80   ? 1
                    : lead < 0xC2 ? 0
                    : lead < 0xE0 ? 2
                    : lead < 0xF0 ? 3
                    : lead < 0xF5 ? 4
                                  : 0;
    // A character cut off by the end of the text counts as malformed; this also keeps byte(k)
    // within the text below.
    if (length == 0 || length > text.size()) return 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // Examples for these four leads: E0 80 would spell a code point that fits in fewer bytes, ED
    // A0 starts the surrogate U+D800, F0 80 is overlong again, and F4 90 would be U+110000.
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
    // An empty text is valid. Each step removes at least one byte, so the loop ends.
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
    // Fields are read straight into obj, so some may have changed even when this function returns
    // false; FromJson therefore passes a fresh record and moves it over on success.
    codec::ReadRecord(n, obj, table, ctx);
    if (ctx.failed()) {
        // Only the first error is passed on.
        if (error) *error = ctx.errors.front().field + ": " + ctx.errors.front().message;
        return false;
    }
    return true;
}

}  // namespace engine
