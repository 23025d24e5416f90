#pragma once
// The size of the screen the game draws to. Backends report it; headless it is 1920×1080 pixels.
namespace engine {

class Screen {
  public:
    /// Width in pixels.
    static int width();
    /// Height in pixels.
    static int height();
    /// Dots per inch of the display (headless: 96).
    static float dpi();
    /// Width over height.
    static float aspect();

    /// Sets the pixel size (backends on a resize, tests); sizes below 1 are raised to 1.
    static void SetResolution(int width, int height);
    /// Sets the display density the backend reads from the device.
    static void SetDpi(float dpi);
    /// Back to the headless defaults.
    static void Reset();
};

}  // namespace engine
