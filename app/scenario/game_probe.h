#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/analytics_recorder.h"
#include "app/scenario/haptics_recorder.h"
#include "platform/json.h"

class Alert;
class Engine;
class HeadlessAudio;
class SceneObject;

// Reads what the player could see, and what happened, for scripts and tools.
class GameProbe {
 public:
  // One line of JSON: the visible state, plus the log, sounds, vibrations
  // and links since the previous dump.
  Json Dump(Engine& engine, HeadlessAudio& audio);
  // The same, for a front end that keeps no record of sounds ("sounds" is empty).
  Json Dump(Engine& engine);
  // Where things are on screen, in screen pixels with the origin at the top left:
  // the screen, the board, the holders, the score box and every control shown.
  static Json Layout(Engine& engine);
  // The controls by the names scripts use, with their objects' names.
  static const std::vector<std::pair<std::string, std::string>>& Controls();
  void RecordLink(const std::string& url) { links.push_back(url); }
  // Drops what the next dump would report since the last one.
  void Forget(Engine& engine, HeadlessAudio& audio);
  // A new launch starts a new engine log.
  void OnLaunch() { logLinesSeen = 0; }
  // The client the game reports through while the probe watches it.
  const std::shared_ptr<AnalyticsRecorder>& Analytics() const { return analytics; }
  // The motor the game buzzes while the probe watches it.
  const std::shared_ptr<HapticsRecorder>& Haptics() const { return haptics; }
  // An active object of the running scene by name, or null.
  static SceneObject* FindObject(Engine& engine, const std::string& name);
  // The buttons the dialog shows, in order.
  static std::vector<SceneObject*> DialogButtons(const Alert& alert);

 private:
  size_t logLinesSeen = 0;
  Json links = Json::array();
  std::shared_ptr<AnalyticsRecorder> analytics = std::make_shared<AnalyticsRecorder>();
  std::shared_ptr<HapticsRecorder> haptics = std::make_shared<HapticsRecorder>();
};
