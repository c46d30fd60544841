#pragma once
#include <future>
#include <memory>
#include <string>

#include "platform/clients/analytics_client.h"
#include "platform/routine.h"
#include "shell/singleton.h"

// Starts the analytics and crash-report client, sets the user's identity and
// the first launch's device properties, and reports through four static
// operations. Each does nothing until the client is ready; in debug mode it
// never is. A report made before then is lost, not kept for later.
class AnalyticsInit : public SingletonDontDestroy<AnalyticsInit> {
 public:
  void Awake() override;
  void InitializeAnalytics();

  // className null: the screen's own name is sent as its class.
  static void SetScreen(const std::string& screenName, const std::string* className);
  static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
  static void LogScore(int score);
  static void LogError(const std::string& message);

 private:
  Routine AwaitDependencies(std::shared_future<DependencyStatus> check);
  // The registered manager when it is ready, else null.
  static AnalyticsInit* Ready();

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool analyticsInitialized = false;
  const AnalyticsApp* app = nullptr;  // non-owning; the client's, valid while the client lives
  std::shared_ptr<AnalyticsClient> client;  // taken from the engine at creation
};

namespace AnalyticsTags {
inline const std::string GAME_OVER = "game_over";
inline const std::string SCORE = "score";
inline const std::string SHARE = "share";
inline const std::string RATE_US = "rate_us";
}  // namespace AnalyticsTags

namespace AnalyticsScreen {
inline const std::string GAME_PLAY = "Game Play";
inline const std::string MAIN = "Main";
}  // namespace AnalyticsScreen

// Text forms of the device properties.
std::string ResolutionText(const DeviceInfo& device);
std::string SafeAreaText(const SafeArea& area);
