#include "shell/toast.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "shell/scaler_fitter.h"

namespace {
constexpr Vec2 SHOWN_AT{0, -200};
constexpr float SLIDE_SECONDS = 0.5f;
constexpr Vec2 SLIDE{1000, 130};
// In a room narrower than a slide, the words wrap onto up to three lines.
constexpr float TALL_SLIDE = 200;
constexpr Vec2 TEXT_PADDING{40, 16};
constexpr float LINE_HEIGHT = 1.3f;  // of the font's size

std::optional<Toast::Room>& TheRoom() {
  static std::optional<Toast::Room> room;
  return room;
}

// Shapes the slide to the room and pops it up there, drawn at the room's
// screen's scale: a low room takes a smaller font, a narrow one more lines.
void PopUpInRoom(SceneObject& copy, const Toast::Room& room) {
  auto* scaler = copy.GetComponent<CanvasScaler>();
  float ppu = scaler ? scaler->PixelsPerUnit() : 1;
  SceneObject* slide = copy.Child(0);
  SceneObject* words = slide->Child(0);
  Vec2 roomUnits{room.pixels.width / room.pixelsPerUnit, room.pixels.height / room.pixelsPerUnit};
  bool isNarrow = roomUnits.x < SLIDE.x;
  Vec2 size{std::min(SLIDE.x, roomUnits.x), std::min(isNarrow ? TALL_SLIDE : SLIDE.y, roomUnits.y)};
  slide->size = size;
  words->size = size - TEXT_PADDING;
  if (auto* label = words->GetComponent<Text>())
    label->fontSize = std::min(label->fontSize, words->size.y / (LINE_HEIGHT * (isNarrow ? 3 : 1)));
  const DeviceInfo& device = Engine::Current().Device();
  Vec2 centre{room.pixels.x + room.pixels.width / 2, room.pixels.y + room.pixels.height / 2};
  slide->SetAnchoredPosition({(centre.x - device.width / 2.f) / ppu, (device.height / 2.f - centre.y) / ppu});
  float scale = room.pixelsPerUnit / ppu;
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
  // Fitted to the screen now: the copy's fitter was made before it knew its scaler.
  if (auto* fitter = copy->GetComponent<ScalerFitter>()) fitter->ChangeScaler();
  if (const std::optional<Room>& room = TheRoom(); room && !room->pixels.IsEmpty() && room->pixelsPerUnit > 0)
    PopUpInRoom(*copy, *room);
  else
    Tween::Anchor(copy->Child(0), SHOWN_AT, SLIDE_SECONDS);
  engine.Destroy(copy, duration);
}
