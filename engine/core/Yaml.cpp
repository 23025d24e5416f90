#include "engine/core/Yaml.h"

#include <yaml.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_set>

namespace engine {
namespace {
// Limits far above any real scene (about 20 levels and 3000 values today) that keep a damaged or hostile
// file within bounded time, memory and stack: deeper trees would recurse in every reader and destructor,
// and aliases can otherwise expand a few hundred bytes into gigabytes.
constexpr size_t kMaxDepth = 256;
constexpr size_t kMaxValues = 250'000;
constexpr size_t kMaxTextBytes = 16u << 20;

// Builds the data tree from libyaml's events, keeping the line of every value.
class Builder {
  public:
    Node root;
    std::string error;
    int errorLine = 0;

    bool Run(const std::string& text) {
        yaml_parser_t parser;
        yaml_parser_initialize(&parser);
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size());
        bool done = false;
        // The first error stops the reading: nothing after it is reported.
        while (!done && error.empty()) {
            yaml_event_t event;
            if (!yaml_parser_parse(&parser, &event)) {
                std::string what = parser.problem ? parser.problem : "not YAML";
                if (parser.context) what += std::string(" ") + parser.context;
                Fail(static_cast<int>(parser.problem_mark.line) + 1, what);
                break;
            }
            done = event.type == YAML_STREAM_END_EVENT || event.type == YAML_DOCUMENT_END_EVENT;
            Handle(event);
            yaml_event_delete(&event);
        }
        yaml_parser_delete(&parser);
        return error.empty();
    }

  private:
    // What an alias copies: the anchored value, found by its place in the tree, and what it holds.
    struct Anchor {
        std::vector<size_t> place;  // child indices from the root
        size_t values = 0;
        size_t bytes = 0;
        size_t depth = 0;  // levels of lists and maps, 0 for a scalar
    };
    struct Frame {
        Node* node = nullptr;
        std::string anchor;
        size_t index = 0;  // in the parent's items or members
        bool expectKey = true;
        std::string key;
        int keyLine = 0;
        std::unordered_set<std::string> keys;      // of a map, so a key written twice is found at once
        size_t valuesBefore = 0, bytesBefore = 0;  // the builder's counts when it opened
        size_t depth = 1;                          // levels of lists and maps from this one down
    };

    static int Line(const yaml_event_t& e) { return static_cast<int>(e.start_mark.line) + 1; }
    static std::string AnchorName(const yaml_char_t* a) { return a ? reinterpret_cast<const char*>(a) : ""; }

    void Fail(int line, std::string what) {
        if (!error.empty()) return;
        error = std::move(what);
        errorLine = line;
    }

    // Counts what a value adds to the tree; false (with the error) past a limit.
    bool Spend(int line, size_t values, size_t bytes, bool alias) {
        m_values += values;
        m_bytes += bytes;
        m_aliased = m_aliased || alias;
        const char* expanded = m_aliased ? " with aliases expanded" : "";
        if (m_values > kMaxValues)
            Fail(line, "more than " + std::to_string(kMaxValues) + " values" + expanded);
        else if (m_bytes > kMaxTextBytes)
            Fail(line, "more than " + std::to_string(kMaxTextBytes >> 20) + " MB of text" + expanded);
        return error.empty();
    }

    void Handle(const yaml_event_t& e) {
        switch (e.type) {
            case YAML_SCALAR_EVENT: {
                std::string value(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
                bool plain = e.data.scalar.style == YAML_PLAIN_SCALAR_STYLE;
                if (ExpectingKey()) {
                    Frame& f = m_stack.back();
                    if (!f.keys.insert(value).second)
                        return Fail(Line(e), "the key \"" + value + "\" is written twice");
                    if (!Spend(Line(e), 0, value.size(), false)) return;
                    f.key = std::move(value);
                    f.keyLine = Line(e);
                    f.expectKey = false;
                    return;
                }
                if (!Spend(Line(e), 1, value.size(), false)) return;
                Node n;
                // Plain ~, null and nothing are null; quoted scalars are always text.
                if (!(plain && (value.empty() || value == "~" || value == "null" || value == "Null" ||
                                value == "NULL")))
                    n = Node::Scalar(std::move(value), plain ? Node::Style::Plain : Node::Style::String);
                n.line = Line(e);
                size_t bytes = n.scalar.size();
                size_t index = Place(std::move(n));
                std::string anchor = AnchorName(e.data.scalar.anchor);
                if (!anchor.empty()) m_anchors[anchor] = {PlaceOf(index), 1, bytes, 0};
                break;
            }
            case YAML_ALIAS_EVENT: {
                auto it = m_anchors.find(AnchorName(e.data.alias.anchor));
                if (it == m_anchors.end()) return Fail(Line(e), "unknown alias");
                if (ExpectingKey()) return Fail(Line(e), "a map key must be a plain name");
                const Anchor& a = it->second;
                if (m_stack.size() + a.depth > kMaxDepth) return TooDeep(Line(e));
                if (!Spend(Line(e), a.values, a.bytes, true)) return;
                Node n = *Find(a.place);
                n.line = Line(e);
                if (!m_stack.empty()) Deepen(m_stack.back(), a.depth);
                Place(std::move(n));
                break;
            }
            case YAML_SEQUENCE_START_EVENT:
                Open(Node::Sequence(), Line(e), AnchorName(e.data.sequence_start.anchor));
                break;
            case YAML_MAPPING_START_EVENT:
                Open(Node::Map(), Line(e), AnchorName(e.data.mapping_start.anchor));
                break;
            case YAML_SEQUENCE_END_EVENT:
            case YAML_MAPPING_END_EVENT:
                Close();
                break;
            default:
                break;
        }
    }

    bool ExpectingKey() const {
        return !m_stack.empty() && m_stack.back().node->IsMap() && m_stack.back().expectKey;
    }

    void TooDeep(int line) { Fail(line, "nested deeper than " + std::to_string(kMaxDepth) + " levels"); }

    // A frame holds lists and maps `depth` levels deep below it.
    static void Deepen(Frame& f, size_t depth) { f.depth = std::max(f.depth, depth + 1); }

    // Puts a finished value where the innermost container wants it; returns its index there.
    size_t Place(Node n) {
        if (m_stack.empty()) {
            root = std::move(n);
            return 0;
        }
        Frame& f = m_stack.back();
        if (f.node->IsSequence()) {
            f.node->items.push_back(std::move(n));
            return f.node->items.size() - 1;
        }
        f.node->members.emplace_back(std::move(f.key), std::move(n), f.keyLine);
        f.expectKey = true;
        return f.node->members.size() - 1;
    }

    Node& Child(Node& parent, size_t index) {
        return parent.IsSequence() ? parent.items[index] : parent.members[index].second;
    }

    // The place of the value at `index` in the innermost container (the root's for an empty stack).
    std::vector<size_t> PlaceOf(size_t index) const {
        std::vector<size_t> place;
        if (m_stack.empty()) return place;
        for (size_t i = 1; i < m_stack.size(); ++i) place.push_back(m_stack[i].index);
        place.push_back(index);
        return place;
    }

    Node* Find(const std::vector<size_t>& place) {
        Node* n = &root;
        for (size_t i : place) n = &Child(*n, i);
        return n;
    }

    void Open(Node n, int line, std::string anchor) {
        if (ExpectingKey()) return Fail(line, "a map key must be a plain name");
        if (m_stack.size() >= kMaxDepth) return TooDeep(line);
        Frame f;
        f.anchor = std::move(anchor);
        f.valuesBefore = m_values;
        f.bytesBefore = m_bytes;
        if (!Spend(line, 1, 0, false)) return;
        n.line = line;
        f.index = Place(std::move(n));
        f.node = m_stack.empty() ? &root : &Child(*m_stack.back().node, f.index);
        m_stack.push_back(std::move(f));
    }

    void Close() {
        if (m_stack.empty()) return;
        Frame f = std::move(m_stack.back());
        m_stack.pop_back();
        if (!m_stack.empty()) Deepen(m_stack.back(), f.depth);
        if (!f.anchor.empty())
            m_anchors[f.anchor] = {PlaceOf(f.index), m_values - f.valuesBefore, m_bytes - f.bytesBefore,
                                   f.depth};
    }

    std::vector<Frame> m_stack;
    std::map<std::string, Anchor> m_anchors;
    size_t m_values = 0, m_bytes = 0;  // in the tree so far, keys' text included
    bool m_aliased = false;
};
}  // namespace

bool ParseYamlText(const std::string& text, Node& out, std::string& error, int* errorLine) {
    Builder builder;
    if (!builder.Run(text)) {
        error = builder.error;
        if (errorLine) *errorLine = builder.errorLine;
        return false;
    }
    out = std::move(builder.root);
    return true;
}

bool ParseYamlFile(const std::string& fullPath, Node& out, std::string& error, int* errorLine) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseYamlText(ss.str(), out, error, errorLine);
}

}  // namespace engine
