/*
 * Compares the label each frame with the text written here last; a difference is a new number to
 * count to. The count then follows the clock, not the frames.
 */
#include "effects/count_up.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui.h"

int CountUp::ValueAt(int target, float elapsed, float seconds) {
  if (elapsed >= seconds) return target;
  // During the delay `elapsed` is negative and clamps to 0.
  float t = std::clamp(elapsed / seconds, 0.f, 1.f);
  // Half way through, a target of 100 already shows 87.
  float eased = 1 - std::pow(1 - t, 3.f);
  return int(std::floor(float(target) * eased));
}

void CountUp::Update() {
  auto* label = gameObject->GetComponent<Text>();
  if (!label) return;
  double now = Engine::Current().Time();
  if (label->text != shown) {
    // Written from outside: count up to it.
    const std::string& text = label->text;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    isCounting = error == std::errc() && end == text.data() + text.size() && value > 0;
    target = value;
    startsAt = now + delay;
    shown = text;
  }
  if (!isCounting) return;
  // Capping the floor at the target keeps the label from ending above the number written.
  int value = std::max(ValueAt(target, float(now - startsAt), seconds), std::min(floor, target));
  label->text = shown = std::to_string(value);
  isCounting = value != target;
}
