#pragma once
// A parsed data tree (from YAML or JSON) that keeps the line of every value, for field codecs and errors.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Node {
  public:
    enum class Kind { Null, Scalar, Sequence, Map };
    /// How a scalar was written: JSON and quoted YAML keep their type; plain YAML is untyped text.
    enum class Style { Plain, String, Number, Bool };

    struct Member;

    Kind kind = Kind::Null;
    Style style = Style::Plain;
    std::string scalar;
    std::vector<Node> items;      // a sequence
    std::vector<Member> members;  // a map, in file order
    int line = 0;                 // 1-based; 0 when built in code

    static Node Scalar(std::string text, Style style = Style::Plain);
    static Node Sequence();
    static Node Map();

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsSequence() const { return kind == Kind::Sequence; }
    bool IsMap() const { return kind == Kind::Map; }
    /// The member `key` of a map, or nullptr.
    const Node* Get(std::string_view key) const;
    /// Adds (or replaces) a member of a map, keeping the order of first insertion.
    Node& Set(std::string key, Node value);
    /// Appends to a sequence.
    Node& Push(Node value);
    /// A short description for errors: "a map", "the text \"abc\"".
    std::string Describe() const;
};

/// A key and its value; `first` and `second` so that maps read like std::map entries.
struct Node::Member {
    Member(std::string key, Node value) : first(std::move(key)), second(std::move(value)) {}
    std::string first;
    Node second;
};

}  // namespace engine
