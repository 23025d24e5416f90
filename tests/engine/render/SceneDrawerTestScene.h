#pragma once
// Draw tests load a small scene from tests/fixtures/draw on a 480 × 270 screen (4 UI units or 1/25 world
// unit per pixel) and read the software renderer's pixels. With MEADOW_DRAW_SHOTS set to a folder, each
// Shot() also lands there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/system/Paths.h"
#include "engine/system/Screen.h"

namespace engine {
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace engine::draw_test {

inline constexpr Color32 kBlack{0, 0, 0, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};

class DrawScene : public testing::Test {
  protected:
    DrawScene() {
        Screen::SetResolution(480, 270);
        Paths::SetContent(MEADOW_FIXTURES_DIR "/draw");
        player.SetRenderer(&renderer);
    }
    ~DrawScene() override { Paths::SetContent(""); }

    /// Loads scenes/<name>.yaml and draws its first frame.
    void Load(const std::string& name) {
        SceneManager::LoadSceneAsync(name);
        player.Step();
    }
    GameObject* Find(const std::string& path) { return GameObject::Find(path); }
    Color32 At(int x, int y) const { return renderer.GetPixel(x, y); }
    /// Pixels in [x0, x1) × [y0, y1) that are not the black background.
    int Lit(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) != kBlack;
        return n;
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("MEADOW_DRAW_SHOTS");
        if (!dir) return;
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (renderer.ReadPixels(rgba, w, h)) WritePng(std::string(dir) + "/" + name + ".png", rgba, w, h);
    }

    Player player;
    SoftwareRenderer renderer;
};

}  // namespace engine::draw_test
