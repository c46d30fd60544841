#include "platform/clients/share_sheet.h"

#include "platform/log.h"

namespace {
class UnavailableShareSheet : public ShareSheet {
 public:
  explicit UnavailableShareSheet(Log& log) : log(log) {}
  void Share(const std::filesystem::path&, const std::string&, const std::string&) override {
    log.Warning("Sharing is not available here");
  }

 private:
  Log& log;
};
}  // namespace

std::shared_ptr<ShareSheet> MakeUnavailableShareSheet(Log& log) { return std::make_shared<UnavailableShareSheet>(log); }
