#pragma once

// Modal dialogs.
// FIXME: dialogs come with their own feature; until then none is ever shown.
class Alert {
 public:
  static inline bool isAlertShown = false;
};
