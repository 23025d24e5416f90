#include "engine/render/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
void Fan(const Vector2* p, int n, std::vector<Vector2>& out) {
    for (int i = 1; i + 1 < n; ++i) {
        out.push_back(p[0]);
        out.push_back(p[i]);
        out.push_back(p[i + 1]);
    }
}

void Box(Vector2 min, Vector2 max, std::vector<Vector2>& out) {
    const Vector2 p[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    Fan(p, 4, out);
}

// A quarter box spanned from `pivot` by `from` and `to`, swept from the `from` side by `f` of a right angle.
void Quarter(Vector2 pivot, Vector2 from, Vector2 to, float f, std::vector<Vector2>& out) {
    if (f <= 0) return;
    if (f >= 1) {
        const Vector2 p[4] = {pivot, pivot + from, pivot + from + to, pivot + to};
        Fan(p, 4, out);
        return;
    }
    float t = std::tan(f * std::numbers::pi_v<float> * 0.5f);
    if (t <= 1) {
        const Vector2 p[3] = {pivot, pivot + from, pivot + from + to * t};
        Fan(p, 3, out);
    } else {
        const Vector2 p[4] = {pivot, pivot + from, pivot + from + to, pivot + from / t + to};
        Fan(p, 4, out);
    }
}

// Sweeps round `pivot` through the directions `dirs` (counter-clockwise order, one quarter between each
// neighbour pair): forwards when counter-clockwise, from the last direction back when clockwise.
void Sweep(Vector2 pivot, const Vector2* dirs, int quarters, bool clockwise, float amount,
           std::vector<Vector2>& out) {
    for (int i = 0; i < quarters; ++i) {
        float f = std::clamp(amount * static_cast<float>(quarters) - static_cast<float>(i), 0.f, 1.f);
        if (clockwise) {
            int q = quarters - 1 - i;
            Quarter(pivot, dirs[q + 1], dirs[q], f, out);
        } else {
            Quarter(pivot, dirs[i], dirs[i + 1], f, out);
        }
    }
}

constexpr Vector2 kRight{1, 0}, kUp{0, 1}, kLeft{-1, 0}, kDown{0, -1};
}  // namespace

void ImageMesh::Whole(std::vector<Vector2>& out) { Box({0, 0}, {1, 1}, out); }

void ImageMesh::Fill(Image::FillMethod method, int origin, bool clockwise, float amount,
                     std::vector<Vector2>& out) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return;
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case Image::FillMethod::Horizontal:
            if (origin % 2 == 0)
                Box({0, 0}, {amount, 1}, out);
            else
                Box({1 - amount, 0}, {1, 1}, out);
            return;
        case Image::FillMethod::Vertical:
            if (origin % 2 == 0)
                Box({0, 0}, {1, amount}, out);
            else
                Box({0, 1 - amount}, {1, 1}, out);
            return;
        case Image::FillMethod::Radial90: {
            // Corners bottom left, top left, top right, bottom right and the two edges leaving each.
            static const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const Vector2 dirs[4][2] = {{kRight, kUp}, {kDown, kRight}, {kLeft, kDown}, {kUp, kLeft}};
            Sweep(pivots[origin], dirs[origin], 1, clockwise, amount, out);
            return;
        }
        case Image::FillMethod::Radial180: {
            // Edge centres bottom, left, top, right; each half is a quarter box of half the image.
            static const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const Vector2 dirs[4][3] = {{kRight * 0.5f, kUp, kLeft * 0.5f},
                                               {kDown * 0.5f, kRight, kUp * 0.5f},
                                               {kLeft * 0.5f, kDown, kRight * 0.5f},
                                               {kUp * 0.5f, kLeft, kDown * 0.5f}};
            Sweep(pivots[origin], dirs[origin], 2, clockwise, amount, out);
            return;
        }
        case Image::FillMethod::Radial360: {
            // Starting towards the bottom, right, top, left edge.
            static const Vector2 dirs[4][5] = {
                {kDown * 0.5f, kRight * 0.5f, kUp * 0.5f, kLeft * 0.5f, kDown * 0.5f},
                {kRight * 0.5f, kUp * 0.5f, kLeft * 0.5f, kDown * 0.5f, kRight * 0.5f},
                {kUp * 0.5f, kLeft * 0.5f, kDown * 0.5f, kRight * 0.5f, kUp * 0.5f},
                {kLeft * 0.5f, kDown * 0.5f, kRight * 0.5f, kUp * 0.5f, kLeft * 0.5f}};
            Sweep({0.5f, 0.5f}, dirs[origin], 4, clockwise, amount, out);
            return;
        }
    }
}

}  // namespace engine
