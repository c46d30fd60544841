#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/routine.h"
#include "shell/alert.h"
#include "shell/config.h"
#include "shell/singleton.h"

class Log;

// Asks the player now and then to rate the game, opens the market page, the
// privacy policy and the promotional link, and shares the share picture with
// a short text through the device's share sheet.
class ShareLib : public Singleton<ShareLib> {
 public:
  // True when the rate dialog was opened: the caller then does nothing more
  // and commonCallback runs once the player leaves the dialog. False: the
  // caller goes on at once.
  bool CheckToShowRatePanel(CallbackDelegate pauseGame, ButtonDelegate commonCallback);
  void DoRateUs(const std::string& from);
  void PrivacyPolicy();
  // The bytes of the picture a share draws for itself, as a PNG file; empty
  // when it could not be drawn.
  using PictureBytes = std::function<std::vector<uint8_t>()>;
  // Ignored while a share is being prepared. `body` is the text shared with
  // the picture; `picture` draws it afresh, and without it, or when it cannot
  // be written (a full disk), the picture already in the data folder is
  // shared, copied from the packaged one the first time.
  void DoShare(const std::string& from, const std::string& body = Config::shareBody, PictureBytes picture = {});
  void Ads();

  static constexpr int RATED = -2;  // "gamePlayed" once the player chose to rate

 private:
  // The rate dialog's Rate Now, at the tap: the dialog never comes again, and
  // the market page opens.
  void OnClickRateButtonAlert();
  Routine ShareRoutine(std::string body, PictureBytes picture);

  bool isSharing = false;
  ButtonDelegate alertCommonButtonDelegate;
};

// Copies a packaged asset to `destination`. A source with "://" is reachable
// only by a web request, which this machine has no client for: that is
// logged and fails. A relative source is refused, so that the working folder
// never chooses what is read. False, with a log line, when nothing was copied.
bool FetchPackagedAsset(const std::string& source, const std::filesystem::path& destination, Log& log);
