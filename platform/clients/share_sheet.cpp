/*
 * Covers sharing where there is no native sheet: one class only logs a warning, the other copies
 * the text and reports the outcome through the callback.
 */
#include "platform/clients/share_sheet.h"

#include "platform/log.h"

namespace {
class UnavailableShareSheet : public ShareSheet {
 public:
  explicit UnavailableShareSheet(Log& log) : log(log) {}
  // The callback is dropped, so a caller gets no notice from this one.
  void Share(const std::filesystem::path&, const std::string&, const std::string&, Told) override {
    log.Warning("Sharing is not available here");
  }

 private:
  Log& log;
};
}  // namespace

std::shared_ptr<ShareSheet> MakeUnavailableShareSheet(Log& log) { return std::make_shared<UnavailableShareSheet>(log); }

void ClipboardShareSheet::Share(const std::filesystem::path& file, const std::string&, const std::string& text,
                                Told told) {
  log.Info("Share picture saved at " + file.string());
  std::string problem;
  // A missing clipboard function counts as a failed copy; `problem` then stays empty and the log
  // says "no clipboard".
  if (clipboard && clipboard(text, problem)) {
    log.Info("Share text copied to the clipboard");
    told(COPIED);
    return;
  }
  log.Warning("Could not put the share text on the clipboard: " + (problem.empty() ? "no clipboard" : problem));
  told(NOT_COPIED);
}
