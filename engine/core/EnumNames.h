#pragma once
// Names of enum values for scene files. Declare `std::span<const EnumEntry> EnumNames(MyEnum);` beside an
// enum to let files write it by name; numbers always work.
#include <span>

namespace engine {

struct EnumEntry {
    const char* name;
    int value;
};

}  // namespace engine
