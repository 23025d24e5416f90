#pragma once
// Where the game's files live: the packaged content folder, the player's own data folder and the log folder.
#include <filesystem>
#include <string_view>

namespace engine {

class Paths {
  public:
    /// The content root: SetContent's folder, else env MEADOW_CONTENT_DIR, else the installed content
    /// beside the program (InstalledContent), else the folder the build names.
    static std::filesystem::path Content();
    /// `program`/../../share/meadow when it holds a settings.yaml (an installed program, wherever its
    /// prefix went), else an empty path.
    static std::filesystem::path InstalledContent(const std::filesystem::path& program);
    /// Overrides the content root; an empty path goes back to the env or build default.
    static void SetContent(const std::filesystem::path& folder);

    /// The player's data folder, created with its parents when first asked: SetUserData's folder, else env
    /// MEADOW_USER_DIR, else $XDG_DATA_HOME/meadow, else ~/.local/share/meadow. A folder that cannot be
    /// created logs one error and is still returned (its users then fail on their own files).
    static std::filesystem::path UserData();
    /// Overrides the data folder (the game's --user-dir); an empty path goes back to the env defaults.
    static void SetUserData(const std::filesystem::path& folder);
    /// The folder the log goes to: the data folder when one is given (SetUserData, MEADOW_USER_DIR), else
    /// $XDG_STATE_HOME/meadow, else ~/.local/state/meadow. Not created here.
    static std::filesystem::path Logs();
    /// Where older versions kept the data: ~/.meadow (empty without a home).
    static std::filesystem::path OldUserData();
    /// Moves `old` to the data folder when the default data folder is in force (none given), `old` is a
    /// folder and the data folder is missing or empty; one line says what was moved, or why it was not.
    /// Whether it moved.
    static bool MoveOldUserData(const std::filesystem::path& old);

    /// Content()/relative, or an empty path when `relative` is empty, absolute, or leaves the content root
    /// through "..". Content paths come from designers' files, so the caller logs the refusal.
    static std::filesystem::path Resolve(std::string_view relative);
    /// root/relative under the same rules as Resolve, for folders inside the content root.
    static std::filesystem::path ResolveIn(const std::filesystem::path& root, std::string_view relative);
};

}  // namespace engine
