#pragma once
#include <string>

class Engine;
class AudioSource;

// What a backend draws with. Nothing outside platform/ sees more of it.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Draw(Engine& engine) = 0;
};

// What a backend plays sound with.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Play(const AudioSource& source) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
};
