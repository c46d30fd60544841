/*
 * Checks that a signal calls its listeners in the order they connected, drops those whose object
 * is gone, and stays sound when a listener emits or connects during delivery. Each connection is
 * tied to a component, and the handlers write what they hear into a shared list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless_driver.h"
#include "platform/signal.h"

namespace {
class Listener : public ComponentOf<Listener> {};

struct Ping {
  // Zero for the event a test raises, one for the event raised from inside it, which ends the
  // nesting after one level.
  int depth = 0;
};

class SignalTest : public ::testing::Test {
 protected:
  Listener& Make(const std::string& name) { return *engine.CreateObject(name)->AddComponent<Listener>(); }

  HeadlessDriver driver;
  Engine& engine = driver.GetEngine();
  Signal<Ping> signal;
  std::vector<std::string> heard;
};
}  // namespace

TEST_F(SignalTest, ListenersAreHeardInOrderUntilTheirObjectIsGone) {
  Listener& first = Make("First");
  Listener& second = Make("Second");
  signal.Connect(first, [this](Ping&) { heard.push_back("first"); });
  signal.Connect(second, [this](Ping&) { heard.push_back("second"); });
  signal.Emit(Ping{});
  engine.Destroy(first.gameObject);
  driver.Step();
  signal.Emit(Ping{});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(SignalTest, AnEventRaisedByAListenerLeavesTheOuterOneWhole) {
  Listener& gone = Make("Gone");
  Listener& relay = Make("Relay");
  Listener& last = Make("Last");
  signal.Connect(gone, [this](Ping&) { heard.push_back("gone"); });
  signal.Connect(relay, [this](Ping& ping) {
    heard.push_back("relay " + std::to_string(ping.depth));
    // Delivers the whole nested event before the outer one moves on, so "last 1" is heard ahead of
    // "last 0".
    if (ping.depth == 0) signal.Emit(Ping{1});
  });
  signal.Connect(last, [this](Ping& ping) { heard.push_back("last " + std::to_string(ping.depth)); });
  // A listener connected while the event is raised first hears the next one.
  signal.Connect(last, [this, &last](Ping& ping) {
    if (ping.depth == 0) signal.Connect(last, [this](Ping&) { heard.push_back("late"); });
  });
  engine.Destroy(gone.gameObject);
  driver.Step();
  signal.Emit(Ping{});
  EXPECT_EQ(heard, (std::vector<std::string>{"relay 0", "relay 1", "last 1", "last 0"}));
  heard.clear();
  // At depth 1 the relay does not emit again and no further late listener is added.
  signal.Emit(Ping{1});
  EXPECT_EQ(heard, (std::vector<std::string>{"relay 1", "last 1", "late"}));
}
