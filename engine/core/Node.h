#pragma once
// A parsed data tree (from YAML or JSON) that keeps the line of every value, for field codecs and errors.
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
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

/// A key and its value; `first` and `second`, and `auto& [key, value]`, as with std::map entries.
struct Node::Member {
    Member(std::string key, Node value, int keyLine = 0)
        : first(std::move(key)), second(std::move(value)), line(keyLine) {}
    std::string first;
    Node second;
    int line;  // of the key: where errors about the key itself point

    template <std::size_t I>
    auto& get() & {
        if constexpr (I == 0)
            return first;
        else
            return second;
    }
    template <std::size_t I>
    const auto& get() const& {
        if constexpr (I == 0)
            return first;
        else
            return second;
    }
};

}  // namespace engine

// A member binds as [key, value]; the key's line stays a named field.
template <>
struct std::tuple_size<engine::Node::Member> : std::integral_constant<std::size_t, 2> {};
template <std::size_t I>
struct std::tuple_element<I, engine::Node::Member> {
    using type = std::conditional_t<I == 0, std::string, engine::Node>;
};
