#pragma once
// The game's configuration from content/settings.yaml: window, frame rate, service ids and physics layers.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Read on first use from Paths::Content()/settings.yaml, or from the file Load names. A file with an
/// error logs one line (file:line: key: problem) and changes nothing already loaded.
class Settings {
  public:
    /// The most physics layers there can be (layer numbers 0..31).
    static constexpr int kMaxLayers = 32;
    /// Past this a window cannot be made: no framebuffer that size.
    static constexpr int kMaxWindowSide = 16384;

    /// Loads `path`; on an error logs it, keeps the values in force and returns false.
    static bool Load(const std::filesystem::path& path);
    /// Back to built-in defaults; the next read loads Paths::Content()/settings.yaml again.
    static void Reset();

    /// The 32-byte key the save-file cipher uses ("" when the file gives none).
    static std::string CipherKey();
    /// The content folder holding the decoration icons.
    static std::string DecoIconPath();
    /// The ad unit the rewarded ads use.
    static std::string AdUnitId();
    /// The device the ad service treats as a test device.
    static std::string TestDeviceId();
    /// The page the parents' corner links to: a web address, or a content path of a packaged page.
    static std::string PrivacyPolicyUrl();
    /// Whether the local analytics stand-in writes the events it is given to a file in the user folder, for
    /// developers (default false).
    static bool AnalyticsLog();
    /// Whether the parents' buttons ask to be held before they act (default true).
    static bool ParentalGate();
    /// Seconds a rewarded-video load takes before it answers (default 0.5).
    static float RewardVideoLoadSeconds();
    /// How many rewarded-video loads fail in a row before one succeeds (default 0).
    static int RewardVideoFailLoads();
    /// Whether rewarded videos are offered at all (default true; false: no video is ever ready).
    static bool RewardVideosEnabled();
    /// The window's width in pixels (default 1280).
    static int WindowWidth();
    /// The window's height in pixels (default 720).
    static int WindowHeight();
    /// Frames per second the game loop aims at (default 60).
    static int TargetFrameRate();
    /// Any top-level scalar as text, or `defaultValue` when absent or not a scalar.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    /// How many layer slots the file names (at least 1: "Default").
    static int LayerCount();
    /// Whether the file in force names its layers (without, only "Default" is known).
    static bool NamesLayers();
    /// The number of the layer called `name`, or -1.
    static int LayerIndex(std::string_view name);
    /// The name of layer `index`, or "" when it has none.
    static std::string LayerName(int index);
    /// Whether bodies on layers `a` and `b` touch (symmetric; false for numbers outside 0..31).
    static bool LayersCollide(int a, int b);
    /// Bit i set when `layer` touches layer i (0 for numbers outside 0..31), for physics filters.
    static std::uint32_t CollisionMask(int layer);
};

}  // namespace engine
