#pragma once
#include <string>

#include "platform/lettering.h"

class Engine;
class AudioSource;

// What a backend draws with. Nothing outside platform/ sees more of it.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Draw(Engine& engine) = 0;
  // `text` on one line in the game's fonts, its letters pixelSize high;
  // empty where the backend has no fonts.
  virtual Lettering Letters(const std::string& text, int pixelSize, bool isBold) {
    (void)text, (void)pixelSize, (void)isBold;
    return {};
  }
};

// What a backend plays sound with.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Play(const AudioSource& source) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
};
