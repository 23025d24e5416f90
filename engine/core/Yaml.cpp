#include "engine/core/Yaml.h"

#include <yaml.h>

#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {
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
        while (!done) {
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
    struct Frame {
        Node* node;
        std::string anchor;
        bool expectKey = true;
        std::string key;
        int keyLine = 0;
    };

    static int Line(const yaml_event_t& e) { return static_cast<int>(e.start_mark.line) + 1; }
    static std::string Anchor(const yaml_char_t* a) { return a ? reinterpret_cast<const char*>(a) : ""; }

    void Fail(int line, std::string what) {
        if (!error.empty()) return;
        error = std::move(what);
        errorLine = line;
    }

    void Handle(const yaml_event_t& e) {
        switch (e.type) {
            case YAML_SCALAR_EVENT: {
                std::string value(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
                bool plain = e.data.scalar.style == YAML_PLAIN_SCALAR_STYLE;
                if (ExpectingKey()) {
                    Frame& f = m_stack.back();
                    if (f.node->Get(value)) Fail(Line(e), "the key \"" + value + "\" is written twice");
                    f.key = std::move(value);
                    f.keyLine = Line(e);
                    f.expectKey = false;
                    return;
                }
                Node n;
                // Plain ~, null and nothing are null; quoted scalars are always text.
                if (!(plain && (value.empty() || value == "~" || value == "null" || value == "Null" ||
                                value == "NULL")))
                    n = Node::Scalar(std::move(value), plain ? Node::Style::Plain : Node::Style::String);
                n.line = Line(e);
                Place(std::move(n), Anchor(e.data.scalar.anchor));
                break;
            }
            case YAML_ALIAS_EVENT: {
                auto it = m_anchors.find(Anchor(e.data.alias.anchor));
                if (it == m_anchors.end()) return Fail(Line(e), "unknown alias");
                if (ExpectingKey()) return Fail(Line(e), "a map key must be a plain name");
                Node n = it->second;
                n.line = Line(e);
                Place(std::move(n), "");
                break;
            }
            case YAML_SEQUENCE_START_EVENT:
                Open(Node::Sequence(), Line(e), Anchor(e.data.sequence_start.anchor));
                break;
            case YAML_MAPPING_START_EVENT:
                Open(Node::Map(), Line(e), Anchor(e.data.mapping_start.anchor));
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

    // Puts a finished value where the innermost container wants it; returns where it now lives.
    Node* Place(Node n, const std::string& anchor) {
        if (!anchor.empty() && !n.IsMap() && !n.IsSequence()) m_anchors[anchor] = n;
        if (m_stack.empty()) {
            root = std::move(n);
            return &root;
        }
        Frame& f = m_stack.back();
        if (f.node->IsSequence()) {
            f.node->items.push_back(std::move(n));
            return &f.node->items.back();
        }
        f.node->members.emplace_back(std::move(f.key), std::move(n), f.keyLine);
        f.expectKey = true;
        return &f.node->members.back().second;
    }

    void Open(Node n, int line, std::string anchor) {
        if (ExpectingKey()) {
            Fail(line, "a map key must be a plain name");
            m_stack.back().expectKey = false;
        }
        n.line = line;
        Node* at = Place(std::move(n), "");
        m_stack.push_back({at, std::move(anchor), true, {}, 0});
    }

    void Close() {
        if (m_stack.empty()) return;
        Frame f = std::move(m_stack.back());
        m_stack.pop_back();
        if (!f.anchor.empty()) m_anchors[f.anchor] = *f.node;
    }

    std::vector<Frame> m_stack;
    std::map<std::string, Node> m_anchors;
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
