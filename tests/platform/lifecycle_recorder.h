#pragma once
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"

// Writes "<object>.<step>" into a journal for each lifecycle step, so a test
// can read back what ran, in which order, and on which frame.
class LifecycleRecorder : public ComponentOf<LifecycleRecorder> {
 public:
  explicit LifecycleRecorder(std::vector<std::string>* journal) : journal(journal) {}
  void Awake() override { Write("Awake"); }
  void Start() override { Write("Start"); }
  void Update() override { ++updateCount; }
  void OnDestroy() override {
    Write("OnDestroy");
    destroyFrame = Engine::Current().FrameCount();
  }
  int updateCount = 0;
  uint64_t destroyFrame = 0;

 private:
  void Write(const char* step) { journal->push_back(gameObject->Name() + "." + step); }
  std::vector<std::string>* journal;  // non-owning; outlives every copy
};

// How often a line occurs in the journal.
inline int CountOf(const std::vector<std::string>& journal, const std::string& line) {
  int n = 0;
  for (auto& l : journal) n += l == line;
  return n;
}
