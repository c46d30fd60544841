#pragma once
#include <string>

#include "shell/singleton.h"

// Analytics and crash-report notes.
// FIXME: no analytics service is connected yet, so the service never becomes
// ready and, as for a service that is not ready, every report is dropped.
class AnalyticsInit : public SingletonDontDestroy<AnalyticsInit> {
 public:
  static void SetScreen(const std::string& /*screenName*/, const std::string* /*className*/) {}
  static void LogEvent(const std::string& /*name*/, const std::string& /*parameter*/, const std::string& /*value*/) {}
  static void LogScore(int /*score*/) {}
  static void LogError(const std::string& /*message*/) {}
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
