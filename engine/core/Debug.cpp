/*
 * Sends a log line to stderr and to the installed sinks. The three public log calls meet in Write,
 * which holds one recursive lock while it prints and runs the sinks; sink changes and echo
 * settings take the same lock. LogCapture is itself a sink, adding itself on construction and
 * removing itself on destruction.
 */
#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {
struct SinkEntry {
    int id;
    Debug::Sink sink;
};
// Built on first use, so a sink can be added while other static objects are still being set up.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int nextSinkId = 1;
bool echo = true;
LogLevel echoLevel = LogLevel::Info;
// Lines may come from a worker thread (a service's completion); a sink that logs re-enters on its own thread.
std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

int Debug::AddSink(Sink sink) {
    std::lock_guard lock(Lock());
    Sinks().push_back({nextSinkId, std::move(sink)});
    return nextSinkId++;
}

void Debug::RemoveSink(int id) {
    std::lock_guard lock(Lock());
    std::erase_if(Sinks(), [id](const SinkEntry& e) { return e.id == id; });
}

void Debug::SetEcho(bool on) {
    std::lock_guard lock(Lock());
    echo = on;
}

void Debug::SetEchoLevel(LogLevel least) {
    std::lock_guard lock(Lock());
    echoLevel = least;
}

void Debug::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(Lock());
    // With echoLevel at Warning an Info line skips stderr, yet the sinks below still get it.
    if (echo && level >= echoLevel) {
        const char* tag = level == LogLevel::Error     ? "error: "
                          : level == LogLevel::Warning ? "warning: "
                                                       : "";
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    LogLine line{level, std::string(text)};
    // A sink may remove itself while called: walk a copy of the ids.
    auto sinks = Sinks();
    for (auto& e : sinks) e.sink(line);
}

// The sink holds this, so the capture must stay at one address until its destructor removes the
// sink.
LogCapture::LogCapture() : m_id(Debug::AddSink([this](const LogLine& l) { lines.push_back(l); })) {}
LogCapture::~LogCapture() { Debug::RemoveSink(m_id); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view part) const {
    return std::ranges::any_of(lines,
                               [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::ranges::count_if(lines, [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
