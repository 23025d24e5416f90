#pragma once
// A component that can be switched on and off.
#include "engine/core/Component.h"

namespace engine {

template <class T>
class Fields;  // reflection lives in engine/data

class Behaviour : public Component {
  public:
    /// Enables or disables the component: OnEnable/OnDisable follow when its object is active.
    void SetEnabled(bool value) { SetEnabledInternal(value); }
    static void Reflect(Fields<Behaviour>& f);
};

}  // namespace engine
