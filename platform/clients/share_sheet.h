#pragma once
#include <filesystem>
#include <memory>
#include <string>

class Log;

// The device's native share sheet: shares one file with a subject and a text.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Opens the sheet over the app. No content type is given; the sheet tells
  // from the file.
  virtual void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text) = 0;
};

// A sheet for a machine that has none: each share writes "Sharing is not
// available here" to the log as a warning. Keeps `log`, which must outlive it.
std::shared_ptr<ShareSheet> MakeUnavailableShareSheet(Log& log);
