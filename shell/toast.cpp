#include "shell/toast.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace {
constexpr Vec2 SHOWN_AT{0, -200};
constexpr float SLIDE_SECONDS = 0.5f;
constexpr Vec2 SLIDE{1000, 130};
// In a room narrower than a slide, the words wrap onto up to three lines.
constexpr float TALL_SLIDE = 200;
constexpr Vec2 TEXT_PADDING{40, 16};

std::optional<Toast::Room>& TheRoom() {
  static std::optional<Toast::Room> room;
  return room;
}

// Shapes the slide to the room and pops it up there, scaled as the room's screen is drawn.
void PopUpInRoom(SceneObject& copy, const Toast::Room& room) {
  auto* scaler = copy.GetComponent<CanvasScaler>();
  if (scaler) scaler->LayOut();
  float ppu = scaler ? scaler->PixelsPerUnit() : 1;
  SceneObject* slide = copy.Child(0);
  SceneObject* text = slide->Child(0);
  Vec2 roomUnits{room.pixels.width / room.pixelsPerUnit, room.pixels.height / room.pixelsPerUnit};
  float width = std::min(SLIDE.x, roomUnits.x);
  float height = width < SLIDE.x ? TALL_SLIDE : SLIDE.y;
  slide->size = {width, height};
  text->size = {width - TEXT_PADDING.x, height - TEXT_PADDING.y};
  float scale = room.pixelsPerUnit / ppu * std::min(1.f, roomUnits.y / height);
  const DeviceInfo& device = Engine::Current().Device();
  Vec2 centre{room.pixels.x + room.pixels.width / 2, room.pixels.y + room.pixels.height / 2};
  slide->SetAnchoredPosition({(centre.x - device.width / 2.f) / ppu, (device.height / 2.f - centre.y) / ppu});
  slide->localScale = {0, 0, 1};
  Tween::Scale(slide, {scale, scale, 1}, SLIDE_SECONDS / 2);
}
}  // namespace

void Toast::SetRoom(std::optional<Room> room) { TheRoom() = room; }

const std::optional<Toast::Room>& Toast::CurrentRoom() { return TheRoom(); }

void Toast::ShowMessage(const std::string& message, Position /*position*/, float duration) {
  Engine& engine = Engine::Current();
  SceneObject* original = engine.GetAssets().LoadTemplate("Message");
  Text* text = original ? original->Child(0)->Child(0)->GetComponent<Text>() : nullptr;
  if (!text) {
    engine.GetLog().Error("Message template not found!");
    return;
  }
  text->text = message;
  // No parent: the template carries its own drawing layer.
  SceneObject* copy = engine.Instantiate(*original);
  if (const std::optional<Room>& room = TheRoom(); room && !room->pixels.IsEmpty() && room->pixelsPerUnit > 0)
    PopUpInRoom(*copy, *room);
  else
    Tween::Anchor(copy->Child(0), SHOWN_AT, SLIDE_SECONDS);
  engine.Destroy(copy, duration);
}
