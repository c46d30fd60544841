#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"

// Draws nothing.
class HeadlessRenderer : public Renderer {
 public:
  void Draw(Engine&) override {}
};

// Plays nothing, but keeps what would have sounded, for tests and tools.
class HeadlessAudio : public AudioOutput {
 public:
  void Play(const AudioSource& source) override;
  void Stop(const AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;
  // Names of the clips started, oldest first (muted players included, marked "(muted)").
  const std::vector<std::string>& Played() const { return played; }
  void ClearPlayed() { played.clear(); }

 private:
  std::vector<std::string> played;
  std::set<const AudioSource*> playing;
};
