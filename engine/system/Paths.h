#pragma once
// Where the game's files live: the packaged content folder and the player's own data folder.
#include <filesystem>
#include <string_view>

namespace engine {

class Paths {
  public:
    /// The content root: SetContent's folder, else env MEADOW_CONTENT_DIR, else the folder the build names.
    static std::filesystem::path Content();
    /// Overrides the content root; an empty path goes back to the env or build default.
    static void SetContent(const std::filesystem::path& folder);

    /// The player's data folder, created with its parents when first asked: SetUserData's folder, else env
    /// MEADOW_USER_DIR, else $XDG_DATA_HOME/meadow, else ~/.local/share/meadow. A folder that cannot be
    /// created logs one error and is still returned (its users then fail on their own files).
    static std::filesystem::path UserData();
    /// Overrides the data folder (the game's --user-dir); an empty path goes back to the env defaults.
    static void SetUserData(const std::filesystem::path& folder);

    /// Content()/relative, or an empty path when `relative` is empty, absolute, or leaves the content root
    /// through "..". Content paths come from designers' files, so the caller logs the refusal.
    static std::filesystem::path Resolve(std::string_view relative);
    /// root/relative under the same rules as Resolve, for folders inside the content root.
    static std::filesystem::path ResolveIn(const std::filesystem::path& root, std::string_view relative);
};

}  // namespace engine
