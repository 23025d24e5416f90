/*
 * Builds, extends and searches the data tree, whose nodes own their children by value.
 */
#include "engine/core/Node.h"

namespace engine {

Node Node::Scalar(std::string text, Style style) {
    Node n;
    n.kind = Kind::Scalar;
    n.style = style;
    n.scalar = std::move(text);
    return n;
}

Node Node::Sequence() {
    Node n;
    n.kind = Kind::Sequence;
    return n;
}

Node Node::Map() {
    Node n;
    n.kind = Kind::Map;
    return n;
}

const Node* Node::Get(std::string_view key) const {
    // A linear scan; if a key occurs twice, the first one wins.
    for (auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

Node& Node::Set(std::string key, Node value) {
    // The node becomes a map whatever it was, so a null node can be filled directly.
    kind = Kind::Map;
    // A replaced value keeps its place and the line of its key.
    for (auto& [k, v] : members)
        if (k == key) return v = std::move(value);
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

Node& Node::Push(Node value) {
    kind = Kind::Sequence;
    items.push_back(std::move(value));
    // The reference holds only until a later Push reallocates the items.
    return items.back();
}

std::string Node::Describe() const {
    switch (kind) {
        case Kind::Null:
            return "nothing";
        case Kind::Sequence:
            return "a list";
        case Kind::Map:
            return "a map";
        case Kind::Scalar:
            break;
    }
    return "\"" + scalar + "\"";
}

}  // namespace engine
