#include "platform/clients/service_clients.h"

#include "platform/clients/offline_ad_network.h"

ServiceClients OfflineClients(Log& log) {
  return {MakeUnconnectedAnalyticsClient(), MakeUnavailableShareSheet(log), MakeNoHaptics(),
          [&log] { return std::make_unique<OfflineAdNetwork>(log); }, MakeInstalledHomeScreen()};
}
