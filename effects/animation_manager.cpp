/*
 * Plays the game screen's effects: sparks and a flash along a cleared line, the match banner, the
 * new-best banner and the looping pulses. Start moves the colour tables from name keys to index
 * keys, which the lookups in SparkColor and PlayDestroy rely on, so `colors` has to be set before
 * it. Sounds go through PlayClip, which stays silent until Start has found the audio source. Steps
 * that follow a tween in this code are wrapped by Later.
 */
#include "effects/animation_manager.h"

#include <typeinfo>

#include "effects/destroy_animation.h"
#include "effects/helper.h"
#include "effects/line_flash.h"
#include "shell/audio_manager.h"
#include "shell/config.h"

namespace {
constexpr int EXPECTED_MATCH_EFFECTS = 7;
constexpr float MATCH_SCALE_SECONDS = 0.3f;
constexpr float MATCH_HOLD_SECONDS = 0.8f;
constexpr float PULSE_SECONDS = 1;

std::string TypeName() { return detail::ReadableTypeName(typeid(AnimationManager)); }

// Moves the entry keyed `name` to `key`; false when no entry is keyed `name`.
template <class Table>
bool Rekey(Table& table, const std::string& name, const std::string& key) {
  auto found = table.find(name);
  if (found == table.end()) return false;
  auto value = found->second;
  // An entry already stored under `key` is overwritten.
  table.insert_or_assign(key, std::move(value));
  table.erase(name);
  return true;
}
}  // namespace

AnimationManager::AnimationManager()
    : colorCodes{{"Blue", "#1dabea"},  {"Pink", "#f43798"},   {"Green", "#8acb2a"}, {"Yellow", "#ecd42f"},
                 {"Red", "#f23e44"},   {"Purple", "#b964dd"}, {"Orange", "#F57D23"}},
      shaderColors{{"Blue", {"#004D76", "#00BDFD"}},   {"Pink", {"#76004B", "#FD00BB"}},
                   {"Green", {"#0B520C", "#00FF00"}},  {"Yellow", {"#767300", "#FDF400"}},
                   {"Red", {"#520F0B", "#F33636"}},    {"Purple", {"#5F0076", "#BA00EE"}},
                   {"Orange", {"#762E00", "#FD5500"}}} {}

void AnimationManager::Start() {
  RekeyColorTables();
  // The new-best emitters stay inactive until PlayHighScore switches them on.
  for (ParticleEmitter* emitter : {particleHighScore1, particleHighScore2})
    if (emitter) emitter->gameObject->SetActive(false);
  audioSource = gameObject->GetComponent<AudioSource>();
  // A short list only earns a warning, since PlayMatch refuses an index it has no entry for.
  if (int(matchEffects.size()) < EXPECTED_MATCH_EFFECTS)
    Config::LogWarning("At least 7 Match Effects should be given in " + TypeName());
}

void AnimationManager::RekeyColorTables() {
  // With the names left as keys, a lookup such as "0" misses: SparkColor returns none and the
  // flash falls back to white.
  if (!colors) {
    Config::LogWarning("No colour pictures: the colour tables stay keyed by name in " + TypeName());
    return;
  }
  // With a picture named "Pink" at index 1, "#f43798" moves from "Pink" to "1". A name can move
  // only once, so a second picture of the same name finds nothing and is logged.
  for (size_t i = 0; i < colors->size(); ++i) {
    std::string name = (*colors)[i] ? (*colors)[i]->name : "";
    std::string key = std::to_string(i);
    if (!Rekey(colorCodes, name, key))
      Config::LogWarning(name + " color code not found for Particle System in " + TypeName());
    if (!Rekey(shaderColors, name, key))
      Config::LogWarning(name + " color code not found for Text Renderer in " + TypeName());
  }
}

// The effects share one AudioSource, so a new clip takes the place of the one set before.
void AnimationManager::PlayClip(const AudioClip* clip) {
  if (!AudioManager::isSFX || !audioSource || !clip) return;
  audioSource->clip = clip;
  audioSource->Play();
}

// The object is checked when the step runs, not when it is wrapped. The steps capture `this`,
// which would dangle if the manager's object were destroyed while a tween was still running.
std::function<void()> AnimationManager::Later(std::function<void()> step) {
  ObjectRef self(gameObject);
  return [self, step = std::move(step)] {
    if (self) step();
  };
}

std::optional<Color> AnimationManager::SparkColor(int colorID) const {
  // The block's own colour, lifted towards white: sparks over the cells of
  // their own colour must still stand out from them.
  if (colors && colorID >= 0 && colorID < int(colors->size()) && (*colors)[size_t(colorID)]) {
    Color32 own = (*colors)[size_t(colorID)]->color;
    // Each channel goes a fifth of the way to 255 and is then scaled to 0 to 1: 100 becomes 131,
    // or about 0.51.
    auto lift = [](uint8_t v) { return (v + 0.2f * (255 - v)) / 255; };
    return Color{lift(own.r), lift(own.g), lift(own.b), 1};
  }
  auto code = colorCodes.find(std::to_string(colorID));
  if (code == colorCodes.end()) return std::nullopt;
  return Helper::SetColor(code->second);
}

void AnimationManager::PlayDestroy(Vec3 startPos, Vec3 endPos, int colorID) {
  if (!particleDestroy) return;
  SceneObject* copy = Engine::Current().Instantiate(*particleDestroy);
  copy->SetWorldPosition({startPos.x, startPos.y, 0});
  std::optional<Color> bright = SparkColor(colorID);
  auto code = colorCodes.find(std::to_string(colorID));
  auto* emitter = copy->GetComponent<ParticleEmitter>();
  // The colour has to be set before flight->Play, because that call starts the emitter's burst.
  if (emitter && bright) emitter->startColor = *bright;
  if (auto* flight = copy->GetComponent<DestroyAnimation>()) flight->Play({endPos.x, endPos.y, 0});
  if (lineFlash) {
    SceneObject* flash = Engine::Current().Instantiate(*lineFlash);
    if (auto* band = flash->GetComponent<LineFlash>())
      band->Play(startPos, endPos, code != colorCodes.end() ? Helper::SetColor(code->second) : Color{1, 1, 1, 1});
  }
}

void AnimationManager::PlaySingleMatch() { PlayClip(clipSingleMatch); }

void AnimationManager::PlayMatch(int index) {
  if (index < 0 || index >= int(matchEffects.size())) {
    if (reportError) reportError("Match Effects not found for index: " + std::to_string(index));
    return;
  }
  const MatchEffect& effect = matchEffects[index];
  if (matchEffectObject) {
    matchEffectObject->SetActive(true);
    if (auto* image = matchEffectObject->GetComponent<Image>()) image->sprite = effect.image;
  }
  PlayClip(effect.audioClip);
  if (matchEffectObject) {
    // The local copy keeps both halves of the motion on the same object, even if the field is
    // changed in between.
    SceneObject* shown = matchEffectObject;
    // matchMotion first holds the growing and is then replaced by the shrinking, so IsMatchShowing
    // covers both: 0.3 s growing, 0.8 s held and 0.3 s shrinking, 1.4 s in all.
    matchMotion = Tween::Scale(shown, {1, 1, 1}, MATCH_SCALE_SECONDS).OnComplete(Later([this, shown] {
      // The motion dies with its target, so the object is alive whenever this runs.
      matchMotion = Tween::Scale(shown, {0, 0, 0}, MATCH_SCALE_SECONDS).Delay(MATCH_HOLD_SECONDS).Play();
    })).Play();
  }
  if (particleMatch) particleMatch->Play();
}

Routine AnimationManager::PlayMatchAfter(RoutineHandle sweep, int index) {
  // `index` is a by-value parameter, so the coroutine keeps its own copy across the wait.
  co_await sweep;
  PlayMatch(index);
}

void AnimationManager::PlayHighScore() {
  if (highScore) highScore->SetActive(true);
  for (ParticleEmitter* emitter : {particleHighScore1, particleHighScore2})
    if (emitter) emitter->gameObject->SetActive(true);
  PlayClip(clipHighScore);
  AnimateHighScore();
  // Start left these emitters inactive, so they are activated above before they are played here.
  for (ParticleEmitter* emitter : {particleHighScore1, particleHighScore2})
    if (emitter) emitter->Play();
}

void AnimationManager::AnimateHighScore() {
  if (!highScore) return;
  SceneObject* banner = highScore;
  // One round takes two seconds, down to 0.8 and back to full size, and its last completion calls
  // this method again. The loop stops when a round begins with highScore null or when the
  // manager's object is gone.
  Tween::Scale(banner, {0.8f, 0.8f, 1}, PULSE_SECONDS).Ambient().OnComplete(Later([this, banner] {
    Tween::Scale(banner, {1, 1, 1}, PULSE_SECONDS).Ambient().OnComplete(Later([this] { AnimateHighScore(); }));
  }));
}

void AnimationManager::AnimateTapToContinue() {
  // `flag` is read once a round, so clearing it lets the running fade finish and leaves the label
  // at full opacity.
  if (!flag || !textTapToContinue) return;
  Text* label = textTapToContinue;
  Tween::FadeText(label, 0.2f, PULSE_SECONDS).Ambient().OnComplete(Later([this, label] {
    Tween::FadeText(label, 1, PULSE_SECONDS).Ambient().OnComplete(Later([this] { AnimateTapToContinue(); }));
  }));
}
