#pragma once
// Read-only files packaged with the game in the content folder's data/ folder.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
  public:
    /// The whole file, or none when it is missing, unreadable, not a regular file or outside the folder.
    static std::optional<std::vector<unsigned char>> ReadAllBytes(std::string_view relativePath);
    /// Whether a regular file is there (false for folders and for paths outside the folder).
    static bool Exists(std::string_view relativePath);
    /// Content()/data/relativePath, or an empty path when it would leave the folder.
    static std::filesystem::path FullPath(std::string_view relativePath);
    /// The folder itself: Content()/data.
    static std::filesystem::path Root();
};

}  // namespace engine
