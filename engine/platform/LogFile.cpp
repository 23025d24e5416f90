/*
 * Copies log lines to a file through a sink registered with Debug. The sink lives from a
 * successful open until the destructor, and each line is stamped with local time when it arrives.
 */
#include "engine/platform/LogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {
namespace fs = std::filesystem;

LogFile::LogFile(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // A failed file_size returns the largest value, which would pass the size test, so `ec` must
    // be checked as well.
    if (fs::file_size(file, ec) > kMaxBytes && !ec) {
        fs::path old = file;
        old += ".old";
        fs::rename(file, old, ec);
    }
    m_file = std::fopen(file.c_str(), "a");
    if (!m_file) {
        m_error = "cannot write the log " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // The sink captures the FILE pointer itself, so it must be removed before the file is closed.
    std::FILE* out = m_file;
    m_sink = Debug::AddSink([out](const LogLine& line) {
        char stamp[32] = "";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        const char* tag = line.level == LogLevel::Error     ? "error: "
                          : line.level == LogLevel::Warning ? "warning: "
                                                            : "";
        std::fprintf(out, "%s %s%s\n", stamp, tag, line.text.c_str());
        std::fflush(out);  // a crash loses no line
    });
}

LogFile::~LogFile() {
    if (m_sink) Debug::RemoveSink(m_sink);
    if (m_file) std::fclose(m_file);
}

}  // namespace engine
