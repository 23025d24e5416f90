#pragma once
// The process's memory as the system sees it.

namespace engine {

class Memory {
  public:
    /// Hands the pages of freed blocks back to the system: the C library keeps them for its next
    /// allocations otherwise, and they count as the process's memory all the same. It walks the whole heap,
    /// so it is for after a burst of work that freed much (a scene's pictures made), not for every frame.
    static void ReturnFreed();
};

}  // namespace engine
