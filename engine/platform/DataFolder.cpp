/*
 * Finds and reads files under the content folder's data/ folder. Lookups go through FullPath,
 * whose empty result means the path was refused, so callers test for that before touching the
 * disk.
 */
#include "engine/platform/DataFolder.h"

#include <fstream>
#include <system_error>

#include "engine/system/Paths.h"

namespace engine {
namespace fs = std::filesystem;

fs::path DataFolder::Root() { return Paths::Content() / "data"; }

fs::path DataFolder::FullPath(std::string_view relativePath) {
    return Paths::ResolveIn(Root(), relativePath);
}

bool DataFolder::Exists(std::string_view relativePath) {
    fs::path full = FullPath(relativePath);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

std::optional<std::vector<unsigned char>> DataFolder::ReadAllBytes(std::string_view relativePath) {
    fs::path full = FullPath(relativePath);
    std::error_code ec;
    if (full.empty() || !fs::is_regular_file(full, ec)) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes;
    // A file of 20000 bytes takes two reads: 16384 bytes, then a failed read whose gcount() is
    // 3616, which is still appended before the loop ends at end of file.
    char buffer[16384];
    // Read to the end rather than trusting the size: the file may change while read.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (in.eof()) break;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace engine
