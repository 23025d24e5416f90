#pragma once
// Bound function objects with no result; every receiver tests a callback for none before calling it.
#include <functional>

namespace game {

using Callback = std::function<void()>;
template <class A>
using Callback1 = std::function<void(A)>;
template <class A, class B>
using Callback2 = std::function<void(A, B)>;

}  // namespace game
