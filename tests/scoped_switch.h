#pragma once

// Restores a process-wide switch when the test ends, pass or fail.
class ScopedSwitch {
 public:
  ScopedSwitch(bool& target, bool value) : target(target), saved(target) { target = value; }
  ~ScopedSwitch() { target = saved; }
  ScopedSwitch(const ScopedSwitch&) = delete;
  ScopedSwitch& operator=(const ScopedSwitch&) = delete;

 private:
  bool& target;
  bool saved;
};
