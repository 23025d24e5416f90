/*
 * Parses YAML text with yaml-cpp and copies the result into the engine's own Node tree, so callers
 * deal with neither yaml-cpp types nor its exceptions. The file variant only reads the bytes and
 * passes them on. Failures come back as false with one message, and the output node is written
 * only on success.
 */
#include "engine/data/Yaml.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {
struct Converter {
    std::string error;
    int line = 0;

    Node Convert(const YAML::Node& y) {
        Node n;
        n.line = y.Mark().line >= 0 ? y.Mark().line + 1 : 0;
        switch (y.Type()) {
            case YAML::NodeType::Scalar:
                n.kind = Node::Kind::Scalar;
                n.scalar = y.Scalar();
                // Quoted scalars carry the "!" tag: they are text, never numbers or booleans.
                n.style = y.Tag() == "!" ? Node::Style::String : Node::Style::Plain;
                break;
            case YAML::NodeType::Sequence:
                n.kind = Node::Kind::Sequence;
                for (const auto& item : y) n.items.push_back(Convert(item));
                break;
            case YAML::NodeType::Map:
                n.kind = Node::Kind::Map;
                for (const auto& kv : y) {
                    if (!kv.first.IsScalar()) {
                        Fail(kv.first, "a map key must be a plain name");
                        continue;
                    }
                    const std::string& key = kv.first.Scalar();
                    // yaml-cpp keeps both pairs of a repeated key, so the repeat has to be caught
                    // here.
                    if (n.Get(key)) {
                        Fail(kv.first, "the key \"" + key + "\" is written twice");
                        continue;
                    }
                    n.members.emplace_back(key, Convert(kv.second));
                }
                break;
            // Empty input also lands here, so an empty text parses successfully to a Null node.
            default: n.kind = Node::Kind::Null; break;
        }
        return n;
    }

    void Fail(const YAML::Node& at, const std::string& what) {
        // The first error wins; conversion goes on, but the tree is then discarded.
        if (!error.empty()) return;
        error = what;
        line = at.Mark().line + 1;
    }
};
}  // namespace

bool ParseYamlText(const std::string& text, Node& out, std::string& error, int* errorLine) {
    try {
        YAML::Node root = YAML::Load(text);
        Converter c;
        Node n = c.Convert(root);
        if (!c.error.empty()) {
            error = c.error;
            if (errorLine) *errorLine = c.line;
            return false;
        }
        out = std::move(n);
        return true;
    } catch (const YAML::Exception& e) {
        error = e.msg;
        if (errorLine) *errorLine = e.mark.line + 1;
        return false;
    }
}

bool ParseYamlFile(const std::string& fullPath, Node& out, std::string& error, int* errorLine) {
    std::ifstream in(fullPath, std::ios::binary);
    // errorLine is left untouched on this path, so the caller should initialise it.
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseYamlText(ss.str(), out, error, errorLine);
}

}  // namespace engine
