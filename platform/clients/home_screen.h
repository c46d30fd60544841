#pragma once
#include <memory>
#include <string>

// Putting the app on the device's home screen by hand, where the browser
// offers no install prompt of its own. Main thread only.
class HomeScreen {
 public:
  virtual ~HomeScreen() = default;
  // The steps for this browser, in a sentence ("Tap Share, then Add to Home
  // Screen."); empty where there is nothing to do by hand: the app is
  // installed, the browser offers its own prompt, or it installs no pages.
  virtual std::string ManualSteps() = 0;
};

// A machine where the game is installed as it is (a desktop program): no steps.
std::shared_ptr<HomeScreen> MakeInstalledHomeScreen();
