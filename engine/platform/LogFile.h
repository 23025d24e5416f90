#pragma once
// Every log line of a run, appended with its time and level to a file, so that the terminal can stay quiet
// and a parent can still send what happened. A file grown past kMaxBytes is kept as NAME.old and a fresh
// one begun when the next run opens it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

class LogFile {
  public:
    static constexpr std::uintmax_t kMaxBytes = 1 << 20;

    /// Opens `file` for appending (its folder made when missing) and receives every line from then on; a
    /// file that cannot be opened leaves error() set and receives nothing.
    explicit LogFile(const std::filesystem::path& file);
    /// Stops receiving lines and closes the file.
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Whether lines are written.
    bool isOpen() const { return m_file != nullptr; }
    /// Why the file could not be opened (empty when it is open).
    const std::string& error() const { return m_error; }

  private:
    std::FILE* m_file = nullptr;
    int m_sink = 0;
    std::string m_error;
};

}  // namespace engine
