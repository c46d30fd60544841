#pragma once
#include <future>
#include <memory>

#include "platform/clients/analytics_client.h"
#include "platform/component.h"

// Starts the crash-reporting side of the client when its scene starts and
// sets the client's log level. It sits beside AnalyticsInit, so it starts
// once for the process.
class CrashReportInit : public ComponentOf<CrashReportInit> {
 public:
  void Start() override;

 private:
  Routine AwaitDependencies(std::shared_ptr<AnalyticsClient> client, std::shared_future<DependencyStatus> check);
};
