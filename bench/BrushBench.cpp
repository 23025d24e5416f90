// Brush painting, the game's hot path: setting up a 2048 × 2048 picture, one paint pass of a moving brush,
// and one resume of the automatic finish; side by side with copying the picture's pixels once and with a
// literal hash-map pixel list (key -> colour, plus the keys in insertion order).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Player.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/events/TouchToBrush.h"
#include "game/stage/GameSetting.h"

using namespace engine;
using game::BrushPointList;
using game::TouchToBrush;

namespace {
constexpr int kSide = 2048;
constexpr float kScale = 0.01f;  // the stage scale: 100 UI units (= pixels here) a world unit
constexpr float kRadius = 50;    // the brush circle's own radius, in UI units: 50 pixels
constexpr float kRadius2 = kRadius * kScale;

// An opaque picture with a transparent frame 64 pixels wide; `every` > 1 keeps only every n-th pixel.
std::shared_ptr<Texture2D> MakePicture(int side, int every = 1) {
    auto t = std::make_shared<Texture2D>(side, side);
    Color32* p = t->data();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool frame = x < 64 || y < 64 || x >= side - 64 || y >= side - 64;
            const bool kept = (static_cast<long>(y) * side + x) % every == 0;
            p[static_cast<size_t>(y) * side + x] = {static_cast<std::uint8_t>(x),
                                                    static_cast<std::uint8_t>(y), 90,
                                                    static_cast<std::uint8_t>(frame || !kept ? 0 : 255)};
        }
    t->Apply();
    return t;
}

// A stage setting of scale 0.01 at the origin and a picture event whose lower-left corner is there.
struct Scene {
    Player player;
    TouchToBrush* brush = nullptr;
    std::shared_ptr<Texture2D> source;

    explicit Scene(std::shared_ptr<Texture2D> picture, game::BrushType type = game::BrushType::Erase)
        : source(std::move(picture)) {
        GameObject* setting = GameObject::Create("GameSetting");
        setting->transform()->SetLocalScale({kScale, kScale, kScale});
        setting->AddComponent<game::GameSetting>();
        GameObject* go = GameObject::Create("Picture", nullptr, true);
        auto* rt = static_cast<RectTransform*>(go->transform());
        const float side = static_cast<float>(source->width());
        rt->sizeDelta = {side, side};
        rt->SetPosition({side * kScale / 2, side * kScale / 2, 0});
        go->AddComponent<RawImage>()->texture = source;
        brush = go->AddComponent<TouchToBrush>();
        brush->brushType = type;
        brush->clearRatio = 0;  // a bench picture is never cleared by painting
        brush->SetBrushIndex(1);
        player.Step();  // the picture's geometry
    }
    // Set up again from the untouched source (the picture now shows the working texture).
    void Reset() {
        brush->GetComponent<RawImage>()->texture = source;
        brush->SetBrushIndex(1);
    }
};

// The written registration and paint pass over std::unordered_map, for comparison.
struct Baseline {
    std::unordered_map<std::int32_t, Color32> pointList;
    std::vector<std::int32_t> order;

    void Register(const Texture2D& copy) {
        pointList.clear();
        order.clear();
        const int w = copy.width(), h = copy.height();
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                const Color32 c = copy.GetPixel32(x, y);
                const std::int32_t key = x * 100000 + y;
                if (c.a > 0 && !pointList.contains(key)) {
                    pointList.emplace(key, c);
                    order.push_back(key);
                }
            }
    }

    // The picture unrotated with its lower-left corner at the origin, S = W × kScale.
    void UpdateTexture(Texture2D& t, Vector3& prevPoint, Vector3 point, float radius, float radius2) {
        const float W = static_cast<float>(t.width()), H = static_cast<float>(t.height());
        const float layout = W, S = W * kScale;
        Vector3 d = point - prevPoint;
        int n = static_cast<int>(std::floor(d.magnitude() / 0.3f));
        if (n == 0) n = 1;
        const Vector3 dir = d.normalized();
        for (int k = 1; k <= n; ++k) {
            const Vector3 q = k < n ? prevPoint + dir * 0.3f * static_cast<float>(k) : point;
            const int cx = static_cast<int>((W / S) * q.x), cy = static_cast<int>((H / S) * q.y);
            const float rx = W * radius / layout, ry = H * radius / layout;
            const int xmin = static_cast<int>(std::floor(std::clamp(cx - rx, 0.f, W)));
            const int xmax = static_cast<int>(std::floor(std::clamp(cx + rx, 0.f, W)));
            const int ymin = static_cast<int>(std::floor(std::clamp(cy - ry, 0.f, H)));
            const int ymax = static_cast<int>(std::floor(std::clamp(cy + ry, 0.f, H)));
            for (int x = xmin; x < xmax; ++x)
                for (int y = ymin; y < ymax; ++y) {
                    auto it = pointList.find(x * 100000 + y);
                    if (it == pointList.end()) continue;
                    const Vector2 P{S * static_cast<float>(x) / W, S * static_cast<float>(y) / H};
                    if ((P - Vector2{q.x, q.y}).sqrMagnitude() <= radius2 * radius2) {
                        t.SetPixel32(x, y, {0, 0, 0, 0});
                        pointList.erase(it);
                    }
                }
        }
        t.Apply();
        prevPoint = {point.x, point.y, 0};
    }
};

void BM_CopyPicturePixels(benchmark::State& state) {
    auto picture = MakePicture(kSide);
    for (auto _ : state) {
        std::vector<Color32> copy = picture->GetPixels32();
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyPicturePixels)->Unit(benchmark::kMillisecond);

// The same copy into memory already in use.
void BM_CopyPicturePixelsInPlace(benchmark::State& state) {
    auto picture = MakePicture(kSide);
    std::vector<Color32> copy = picture->GetPixels32();
    for (auto _ : state) {
        copy = picture->GetPixels32();
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyPicturePixelsInPlace)->Unit(benchmark::kMillisecond);

void BM_Registration(benchmark::State& state) {
    auto picture = MakePicture(kSide);
    BrushPointList list;
    for (auto _ : state) {
        list.Register(picture->data(), kSide, kSide);
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["registered"] = list.Count();
}
BENCHMARK(BM_Registration)->Unit(benchmark::kMillisecond);

void BM_BaselineRegistration(benchmark::State& state) {
    auto picture = MakePicture(kSide);
    Baseline b;
    for (auto _ : state) {
        b.Register(*picture);
        benchmark::DoNotOptimize(b.pointList.size());
    }
    state.counters["registered"] = static_cast<double>(b.pointList.size());
}
BENCHMARK(BM_BaselineRegistration)->Unit(benchmark::kMillisecond);

// Arg 0: Erase, 1: Appear.
void BM_SetBrushIndex(benchmark::State& state) {
    Scene scene(MakePicture(kSide), static_cast<game::BrushType>(state.range(0)));
    for (auto _ : state) {
        scene.Reset();
        benchmark::DoNotOptimize(scene.brush->totalCount);
    }
}
BENCHMARK(BM_SetBrushIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Passes of a brush moving `move` hundredths of a unit per pass, in rows a unit apart across the
// picture, so that every pass meets untouched pixels; the picture is registered again when it is used up.
template <class Pass, class Reset>
void PaintRows(benchmark::State& state, Pass&& pass, Reset&& reset, const BrushPointList* counted = nullptr) {
    const float move = static_cast<float>(state.range(0)) / 100.f;
    const float side = kSide * kScale;
    float x = 1, y = 1;
    long written = 0;
    for (auto _ : state) {
        if (x > side - 1) {
            x = 1;
            y += 1;
            if (y > side - 1) {
                state.PauseTiming();
                reset();
                y = 1;
                state.ResumeTiming();
            }
        }
        const int before = counted ? counted->Count() : 0;
        pass(Vector3{x - move, y, 0}, Vector3{x, y, 0});
        if (counted) written += before - counted->Count();
        x += move;
    }
    if (counted) state.counters["written/pass"] = static_cast<double>(written) / state.iterations();
}

// Arg 0: hundredths of a unit moved per pass (400: a long fast drag); arg 1: Erase 0, Appear 1; arg 2:
// stamps 0, washing 1.
void BM_PaintPass(benchmark::State& state) {
    Scene scene(MakePicture(kSide), static_cast<game::BrushType>(state.range(1)));
    TouchToBrush* b = scene.brush;
    b->wash = state.range(2) != 0;
    PaintRows(
        state,
        [&](Vector3 prev, Vector3 point) {
            b->prevPoint = prev;
            b->UpdateTexture(point, kRadius, kRadius2);
        },
        [&] { scene.Reset(); }, &b->pointList);
    const auto sent = b->m_Texture->lastApplied();
    state.counters["sentPixels"] = static_cast<double>(sent.w) * sent.h;
}
BENCHMARK(BM_PaintPass)
    ->Args({100, 0, 0})
    ->Args({125, 0, 0})
    ->Args({125, 1, 0})
    ->Args({400, 0, 0})
    ->Args({100, 0, 1})
    ->Args({125, 0, 1})
    ->Args({125, 1, 1})
    ->Args({400, 0, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_BaselinePaintPass(benchmark::State& state) {
    auto picture = MakePicture(kSide);
    Texture2D shown(kSide, kSide);
    Baseline b;
    b.Register(*picture);
    PaintRows(
        state,
        [&](Vector3 prev, Vector3 point) {
            Vector3 p = prev;
            b.UpdateTexture(shown, p, point, kRadius, kRadius2);
        },
        [&] { b.Register(*picture); });
}
BENCHMARK(BM_BaselinePaintPass)->Arg(100)->Arg(125)->Unit(benchmark::kMicrosecond);

// One frame while the automatic finish takes `quota` pixels a resume, on pictures of two sizes; what
// remains is the last columns, as after a brush that went from left to right. BM_IdleFrame is the same
// frame without it.
void BM_ClearRamainFrame(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int quota = static_cast<int>(state.range(1));
    const int remaining = 30 * quota + 15;  // speed 2 × remaining: `quota` pixels a 1/60 s frame
    Scene scene(MakePicture(side));
    TouchToBrush* b = scene.brush;
    auto clear = [&] {
        b->cleared = false;
        scene.Reset();
        b->pointList.TakeFirst(b->pointList.Count() - remaining, [](int, int) {});
        b->clearRatio = 2;
        b->prevPoint = {-5, -5, 0};
        b->UpdateTexture({-5, -5, 0}, kRadius, kRadius2);  // clears at once
    };
    clear();
    long taken = 0, frames = 0;
    for (auto _ : state) {
        if (b->pointList.Empty()) {  // the finish has ended
            state.PauseTiming();
            clear();
            state.ResumeTiming();
        }
        const int before = b->pointList.Count();
        scene.player.Step();
        taken += before - b->pointList.Count();
        ++frames;
    }
    state.counters["taken/frame"] = static_cast<double>(taken) / static_cast<double>(frames);
}
BENCHMARK(BM_ClearRamainFrame)
    ->Args({512, 1000})
    ->Args({2048, 1000})
    ->Args({512, 4000})
    ->Args({2048, 4000})
    ->Iterations(31 * 20)  // twenty finishes; each set-up is long and untimed
    ->Unit(benchmark::kMicrosecond);

// The same finish over the literal list: each resume walks the keys in insertion order from the first,
// past every key already taken, to take its quota (2048 × 2048, 30 × quota + 15 pixels left).
void BM_BaselineClearRamainResume(benchmark::State& state) {
    const int quota = static_cast<int>(state.range(0));
    auto picture = MakePicture(kSide);
    Texture2D shown(kSide, kSide);
    Baseline b;
    auto clear = [&] {
        b.Register(*picture);
        const size_t drop = b.order.size() - static_cast<size_t>(30 * quota + 15);
        for (size_t i = 0; i < drop; ++i) b.pointList.erase(b.order[i]);
    };
    clear();
    for (auto _ : state) {
        if (b.pointList.empty()) {
            state.PauseTiming();
            clear();
            state.ResumeTiming();
        }
        int left = quota;
        std::vector<std::int32_t> done;
        for (std::int32_t key : b.order) {
            auto it = b.pointList.find(key);
            if (it == b.pointList.end()) continue;
            shown.SetPixel32(key / 100000, key % 100000, {0, 0, 0, 0});
            done.push_back(key);
            if (--left == 0) break;
        }
        shown.Apply();
        for (std::int32_t key : done) b.pointList.erase(key);
    }
}
BENCHMARK(BM_BaselineClearRamainResume)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(31 * 2)
    ->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    Scene scene(MakePicture(static_cast<int>(state.range(0))));
    for (auto _ : state) scene.player.Step();
}
BENCHMARK(BM_IdleFrame)->Arg(512)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The ordered listing made once when the automatic finish starts, with a tenth of the picture left.
void BM_ClearRamainSetUp(benchmark::State& state) {
    auto picture = MakePicture(kSide, 10);
    BrushPointList list;
    for (auto _ : state) {
        state.PauseTiming();
        list.Register(picture->data(), kSide, kSide);
        state.ResumeTiming();
        list.OrderRemaining();
    }
    state.counters["remaining"] = list.Count();
}
BENCHMARK(BM_ClearRamainSetUp)->Unit(benchmark::kMicrosecond);

}  // namespace
