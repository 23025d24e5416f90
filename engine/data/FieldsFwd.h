#pragma once
// Lets a class declare `static void Reflect(Fields<T>& f);` without pulling in the codecs.
namespace engine {
template <class T>
class Fields;
}
