// The log takes lines from any thread: a service's completion may write from a worker.
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A torn line would match no writer's text, and a lost or doubled one would change the total of 4
// * 2000 = 8000.
TEST(Debug, LinesFromSeveralThreadsArriveWholeAndOnce) {
    constexpr int kThreads = 4, kLines = 2000;
    Debug::SetEcho(false);
    LogCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Debug::Log("writer " + std::to_string(t));
        });
    // Every writer has to be finished before the captured lines are read without a lock.
    for (auto& w : writers) w.join();
    Debug::SetEcho(true);
    ASSERT_EQ(capture.lines.size(), static_cast<size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(capture.Count("writer " + std::to_string(t)), kLines);
}

// The sink logs while it is itself being called, so a non-recursive lock held around the sinks
// would hang here. The nested line must still be delivered, after the outer one.
TEST(Debug, ASinkThatLogsOnItsOwnThreadDoesNotStall) {
    LogCapture capture;
    bool inside = false;
    const int id = Debug::AddSink([&](const LogLine& line) {
        if (!inside && line.text == "outer") {
            inside = true;
            Debug::Log("inner");
        }
    });
    Debug::Log("outer");
    Debug::RemoveSink(id);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
}  // namespace engine
