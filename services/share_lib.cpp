/*
 * Prompts for a rating after enough counted calls, opens web pages and shares a picture with text.
 * The stored GAME_PLAYED number drives the prompt: it counts calls up to a threshold, restarts
 * when the dialog opens, and becomes RATED once the player picks Rate Now. A share runs as a
 * routine guarded by isSharing and falls back in order from a freshly drawn picture to the one in
 * the data folder, then to the packaged one. Both ways of producing that file go through
 * WriteFile, so a failed write leaves the earlier picture whole.
 */
#include "services/share_lib.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/clients/share_sheet.h"
#include "services/analytics_init.h"
#include "shell/audio_manager.h"
#include "shell/store_keys.h"
#include "shell/toast.h"

namespace {
constexpr const char* RATE_PANEL = "Rate Panel";
constexpr float NOTICE_SECONDS = 3;
// The promotional page, with the game's affiliate code.
constexpr const char* PROMOTION_LINK = "https://tessarune.example/more-games?ref=tessarune-2";

// An unopenable file gives nullopt, while an empty one gives an empty vector and counts as read.
std::optional<std::vector<char>> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Written beside the destination and renamed into place, so that a copy cut
// short is never taken for the finished file.
bool WriteFile(const std::filesystem::path& destination, const std::vector<char>& bytes) {
  std::filesystem::path partial = destination;
  partial += ".part";
  {
    // Truncating drops what an interrupted attempt left under the partial name. The block ends the
    // stream's life, and so closes the file, before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(partial, destination, error);
  if (error) std::filesystem::remove(partial, error);
  return !error && std::filesystem::exists(destination);
}
}  // namespace

bool FetchPackagedAsset(const std::string& source, const std::filesystem::path& destination, Log& log) {
  // Tested first, because a web address is not an absolute path either and would be logged as a
  // missing folder.
  if (source.find("://") != std::string::npos) {
    log.Error("Reading packaged assets by web request is not available here: " + source);
    return false;
  }
  if (!std::filesystem::path(source).is_absolute()) {
    log.Error("The packaged assets folder is not known; cannot read " + source);
    return false;
  }
  std::optional<std::vector<char>> bytes = ReadFile(source);
  if (!bytes) {
    log.Error("Packaged asset not found or unreadable: " + source);
    return false;
  }
  if (!WriteFile(destination, *bytes)) {
    log.Error("Could not write " + destination.string());
    return false;
  }
  return true;
}

// With a threshold of 3 and nothing stored, three calls store 1, 2 and 3 and return false; the
// fourth opens the dialog and stores 1, so the next one comes three calls later.
bool ShareLib::CheckToShowRatePanel(CallbackDelegate pauseGame, ButtonDelegate commonCallback) {
  Store& store = Engine::Current().GetStore();
  int gamePlayed = store.GetInt(StoreKeys::GAME_PLAYED, 0);
  // Must precede the comparison: RATED is -2, below a positive threshold, and would be counted up
  // until the dialog came back.
  if (gamePlayed == RATED) return false;
  if (gamePlayed < Config::gameNoToShowRatePanel) {
    store.SetInt(StoreKeys::GAME_PLAYED, gamePlayed + 1);
    return false;
  }
  store.SetInt(StoreKeys::GAME_PLAYED, 1);
  // Copied, since the Later button takes the original by move further down.
  alertCommonButtonDelegate = commonCallback;
  // The dialog may outlive this scene; its button then does nothing.
  ObjectRef self(gameObject);
  // The market page opens at the tap itself, where a browser allows it; the
  // caller goes on once the dialog has closed.
  Alert::Show(Config::rateAlertTitle, Config::rateDescription, 1, std::move(pauseGame),
              {{Config::rateNowButtonLabel,
                [self, this] {
                  // Runs after the closing animation; self is tested first because the delegate is
                  // read through this.
                  if (self && alertCommonButtonDelegate) alertCommonButtonDelegate();
                },
                [self, this] {
                  if (self) OnClickRateButtonAlert();
                }},
               {Config::rateLaterButtonLabel, std::move(commonCallback)}});
  return true;
}

// Overwrites the 1 stored when the dialog opened.
void ShareLib::OnClickRateButtonAlert() {
  Engine::Current().GetStore().SetInt(StoreKeys::GAME_PLAYED, RATED);
  DoRateUs(RATE_PANEL);
}

void ShareLib::DoRateUs(const std::string& from) {
  AudioManager::Click();
  AnalyticsInit::LogEvent(AnalyticsTags::RATE_US, "From", from);
  Engine::Current().OpenLink(Config::appLink);
}

void ShareLib::PrivacyPolicy() {
  AudioManager::Click();
  Engine::Current().OpenLink(Config::appPrivacyLink);
}

void ShareLib::Ads() { Engine::Current().OpenLink(PROMOTION_LINK); }

void ShareLib::DoShare(const std::string& from, const std::string& body, PictureBytes picture) {
  if (isSharing) return;
  AudioManager::Click();
  StartRoutine(ShareRoutine(body, std::move(picture)));
  AnalyticsInit::LogEvent(AnalyticsTags::SHARE, "From", from);
}

// Takes its arguments by value because it resumes after DoShare has returned.
Routine ShareLib::ShareRoutine(std::string body, PictureBytes picture) {
  isSharing = true;
  co_await WaitForEndOfFrame();
  Engine& engine = Engine::Current();
  std::filesystem::path file = engine.GetOptions().dataFolder / Config::shareImageName;
  bool isDrawn = false;
  if (picture) {
    std::vector<uint8_t> bytes = picture();
    // Empty bytes are never written, so a failed drawing cannot replace a good picture.
    isDrawn = !bytes.empty() && WriteFile(file, std::vector<char>(bytes.begin(), bytes.end()));
    if (!isDrawn) engine.GetLog().Warning("Could not write the share picture " + file.string() + "; sharing the one there is");
  }
  std::error_code error;
  bool isCopied = isDrawn || std::filesystem::exists(file, error);
  if (!isCopied) {
    std::string source = (engine.GetOptions().assetsFolder / Config::shareImageName).string();
    isCopied = FetchPackagedAsset(source, file, engine.GetLog());
  }
  // Without the picture there is nothing to share; the failure is in the log.
  if (isCopied) {
    // The callback captures nothing, so it does not depend on this object still existing.
    engine.clients.shareSheet->Share(file, Config::shareSubject, body, [](const std::string& notice) {
      Toast::ShowMessage(notice, Toast::Position::bottom, NOTICE_SECONDS);
    });
  }
  // Reached on failure too, so a later share is not blocked.
  isSharing = false;
}
