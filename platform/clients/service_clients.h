#pragma once
#include <functional>
#include <memory>

#include "platform/clients/ad_network.h"
#include "platform/clients/analytics_client.h"
#include "platform/clients/haptics.h"
#include "platform/clients/home_screen.h"
#include "platform/clients/share_sheet.h"

class Log;

// The service clients of one front end. The front end installs them in its
// engine before the first scene opens; from then on none is null. Managers
// keep the client they started with, so a client put in later serves only
// managers created after it.
struct ServiceClients {
  std::shared_ptr<AnalyticsClient> analytics;
  std::shared_ptr<ShareSheet> shareSheet;
  std::shared_ptr<Haptics> haptics;
  // Makes the advert network; the advert manager calls it once, on first use.
  std::function<std::unique_ptr<AdNetwork>()> adNetwork;
  std::shared_ptr<HomeScreen> homeScreen;
};

// What a machine that reaches no service installs: the unconnected analytics
// client, a sheet that says sharing is not available, no vibration, the
// offline advert network, a program that needs no installing. They write what they cannot do to `log`, which
// must outlive them.
ServiceClients OfflineClients(Log& log);
