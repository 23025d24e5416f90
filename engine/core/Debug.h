#pragma once
// The engine's log: one line per call, on stderr (from a chosen level up), and to every sink installed (a
// log file, a test's capture). Safe to call from any thread: lines are written one at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One logged line and its level.
struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
  public:
    /// Writes an informational line.
    static void Log(std::string_view text);
    /// Writes a warning line.
    static void LogWarning(std::string_view text);
    /// Writes an error line.
    static void LogError(std::string_view text);

    /// Receives every line while installed; returns an id for RemoveSink.
    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Whether lines also go to stderr (on by default; quiet tests turn it off).
    static void SetEcho(bool echo);
    /// The least level echoed to stderr (Info by default: every line); sinks get every line whatever it is.
    static void SetEchoLevel(LogLevel least);

  private:
    static void Write(LogLevel level, std::string_view text);
};

/// Collects every log line while it lives; tests read `lines` or ask `Contains`.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines;
    /// Texts of all lines, in order.
    std::vector<std::string> Texts() const;
    /// Whether some line contains `part`.
    bool Contains(std::string_view part) const;
    /// How many lines equal `text`.
    int Count(std::string_view text) const;

  private:
    int m_id;
};

}  // namespace engine
