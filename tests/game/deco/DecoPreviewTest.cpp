// The previews of a decorated scene on the lobby picture and on a game entry: the stored layout, shown
// once, and nothing in it reacts to touches.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/Collider2D.h"
#include "game/app/GameSelect.h"
#include "game/ui/UILobbyBackground.h"
#include "tests/game/deco/DecoFixture.h"

namespace game::deco_test {
namespace {

// The two holders are different components, but both are given the preview root and are expected
// to behave alike.
struct PreviewCase {
    const char* name;
    // Puts the holder of the preview root `root` on `holder` and lets its hooks run.
    void (*show)(GameObject* holder, GameObject* root);
};
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class DecoPreview : public DecoFixture, public testing::WithParamInterface<PreviewCase> {};

TEST_P(DecoPreview, ShowsTheStoredLayoutOnceAndTakesNoTouches) {
    UserDataManager* data = Data();
    std::vector<UserDecoItemInfo> stored(2);
    stored[0].category = 0;
    stored[0].itemIndex = 2;
    stored[1].category = 1;
    stored[1].itemIndex = 1;
    // Only the free item uses a stored position; it lands left of the centre and is the one the
    // drag below tries to move.
    stored[1].pos = Vector3{-200, 0, 0};
    data->AddDecoInfo("Test", stored);
    GameObject* root = Rect("Preview", kCentre, {1920, 1080});
    // Inactive while the container is built and attached, so that nothing is prepared before the
    // holder's hooks have run.
    root->SetActive(false);
    DecoItems* items = Container({{.channel = 1, .isDefault = true}, {.free = true}});
    items->transform()->SetParent(root->transform(), true);
    GameObject* holder = Rect("Holder", kCentre, {10, 10});
    GetParam().show(holder, root);
    root->SetActive(true);
    player.Step();

    ASSERT_EQ(Placed(items), (std::vector<int>{0, 1}));
    // The default would be item 0, so a 2 shows that the layout came from the store.
    EXPECT_EQ(items->decoList[0].info.itemIndex, 2);
    // The argument true includes inactive objects, so the hidden templates are checked as well as
    // the placed copies.
    for (auto* image : root->GetComponentsInChildren<engine::Image>(true)) EXPECT_FALSE(image->raycastTarget);
    for (auto* collider : root->GetComponentsInChildren<engine::Collider2D>(true))
        EXPECT_FALSE(collider->enabled());
    GameObject* sticker = items->decoList[1].deco[0].item.get();
    const Vector3 at = sticker->transform()->position();
    Carry(ScreenOf(sticker), ScreenOf(sticker) + Vector2{150, 0});
    Lift();
    EXPECT_TRUE(input_test::Near(sticker->transform()->position(), at)) << "a touch does not move it";

    // Runs the holder's enable hooks again. A second load on top of the first would replace the
    // channel item but add the free one once more, giving 3 entries.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(items->decoList.size(), 2u) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecoPreview,
    testing::Values(PreviewCase{"a game entry",
                                [](GameObject* holder, GameObject* root) {
                                    // The holder is inactive while the component is added, so
                                    // decoItems is set before activation runs its hooks.
                                    holder->SetActive(false);
                                    holder->AddComponent<GameSelect>()->decoItems = {root};
                                    holder->SetActive(true);
                                }},
                    PreviewCase{"the lobby picture",
                                [](GameObject* holder, GameObject* root) {
                                    holder->SetActive(false);
                                    // Takes a single root, where the game entry above takes a
                                    // list; the order of the steps matters for the same reason.
                                    holder->AddComponent<UILobbyBackground>()->decoItems = root;
                                    holder->SetActive(true);
                                }}),
    [](const auto& info) { return info.index == 0 ? "Entry" : "LobbyPicture"; });

}  // namespace
}  // namespace game::deco_test
