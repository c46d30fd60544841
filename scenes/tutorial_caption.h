#pragma once
#include <string>

#include "platform/component.h"

class Text;

// Says in a few words what each tutorial board teaches, where the clear's
// banner would show; once the boards are done, "You're ready!" for a moment
// while the last hint starts. It gives way while a clear's words show.
class TutorialCaption : public ComponentOf<TutorialCaption> {
 public:
  static constexpr const char* READY = "You're ready!";
  static constexpr float READY_SECONDS = 1.5f;
  // The caption of tutorial board 1 to 3; empty for any other number.
  static std::string BoardCaption(int boardNumber);

  SceneObject* content = nullptr;      // non-owning; a child, shown with the words
  Text* label = nullptr;               // non-owning; in content
  SceneObject* matchBanner = nullptr;  // non-owning; the clear's banner, at scale 0 when idle
  Text* points = nullptr;              // non-owning; the clear's points, transparent when idle
  void Update() override;

 private:
  bool IsClearShowing() const;
  double readySince = -1;  // when "You're ready!" came up
};
