/*
 * Provides a home screen whose manual steps are empty: nothing to do by hand.
 */
#include "platform/clients/home_screen.h"

namespace {
class InstalledHomeScreen : public HomeScreen {
 public:
  std::string ManualSteps() override { return {}; }
};
}  // namespace

std::shared_ptr<HomeScreen> MakeInstalledHomeScreen() { return std::make_shared<InstalledHomeScreen>(); }
