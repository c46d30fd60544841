/*
 * Checks how long a toast stays on the menu screen and that toasts shown together keep their own
 * text.
 */
#include "shell/toast.h"

#include <gtest/gtest.h>

#include "app/scenario/game_probe.h"
#include "game_fixture.h"

namespace {
class ToastTest : public GameTest {
 protected:
  ToastTest() { driver->OpenScene("Main"); }
  SceneObject* Shown() { return GameProbe::FindObject(driver->GetEngine(), "Message"); }
};
}  // namespace

TEST_F(ToastTest, SlidesInAndIsRemovedAfterItsDurationWhateverThePosition) {
  for (Toast::Position position : {Toast::Position::top, Toast::Position::bottom}) {
    SCOPED_TRACE(int(position));
    Toast::ShowMessage("Saved!", position, 3);
    SceneObject* toast = Shown();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Child(0)->Child(0)->GetComponent<Text>()->text, "Saved!");
    driver->Advance(0.6);
    EXPECT_EQ(toast->Child(0)->AnchoredPosition(), (Vec2{0, -200}));
    // 0.6 + 2.3 = 2.9 s is just inside the 3 s duration; the next 0.15 s makes 3.05 s, and the
    // toast is gone.
    driver->Advance(2.3);
    EXPECT_EQ(Shown(), toast);
    driver->Advance(0.15);
    EXPECT_EQ(Shown(), nullptr);
  }
}

TEST_F(ToastTest, EachToastShowsItsOwnMessage) {
  Toast::ShowMessage("first", Toast::Position::top, 1);
  Toast::ShowMessage("second", Toast::Position::top, 2);
  std::vector<std::string> texts;
  driver->GetEngine().ForEachLiveObject([&](SceneObject& o) {
    if (o.Name() == "Message") texts.push_back(o.Child(0)->Child(0)->GetComponent<Text>()->text);
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
  // At 1.1 s the toast given 1 s has expired and the one given 2 s has not, so the lookup by name
  // finds the second.
  driver->Advance(1.1);
  EXPECT_EQ(Shown()->Child(0)->Child(0)->GetComponent<Text>()->text, "second");
}
