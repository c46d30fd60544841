#include "platform/clients/share_sheet.h"

#include "platform/log.h"

namespace {
class UnavailableShareSheet : public ShareSheet {
 public:
  explicit UnavailableShareSheet(Log& log) : log(log) {}
  std::string Share(const std::filesystem::path&, const std::string&, const std::string&) override {
    log.Warning("Sharing is not available here");
    return {};
  }

 private:
  Log& log;
};
}  // namespace

std::shared_ptr<ShareSheet> MakeUnavailableShareSheet(Log& log) { return std::make_shared<UnavailableShareSheet>(log); }

std::string ClipboardShareSheet::Share(const std::filesystem::path& file, const std::string&, const std::string& text) {
  log.Info("Share picture saved at " + file.string());
  std::string problem;
  if (clipboard && clipboard(text, problem)) {
    log.Info("Share text copied to the clipboard");
    return COPIED;
  }
  log.Warning("Could not put the share text on the clipboard: " + (problem.empty() ? "no clipboard" : problem));
  return NOT_COPIED;
}
