#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AlertVar;

// A dialog's common callback: true when the dialog opens, false once it has closed.
using CallbackDelegate = std::function<void(bool isPause)>;
// The action of one dialog button; an empty one only closes the dialog.
using ButtonDelegate = std::function<void()>;
// One dialog button. `action` runs once the dialog has closed; `atTap` runs at
// the tap itself, before the close motion, for what a browser allows only
// inside the tap's own handler (opening a link, sharing).
struct DialogButton {
  std::string label;
  ButtonDelegate action;
  ButtonDelegate atTap = {};
};
// The buttons in the order they appear; labels are unique.
using ButtonList = std::vector<DialogButton>;

// A modal dialog with a title, a description and up to two buttons, built from
// the packaged template "Alert" under the canvas. Open dialogs form one stack
// for the whole process; only the newest answers the back key.
class Alert : public std::enable_shared_from_this<Alert> {
 public:
  // Builds and shows a dialog. The stack owns it while it is open, its close
  // motion while it closes. backButtonCloseIndex is the position in buttons of
  // the button that the back key presses.
  static void Show(const std::string& title, const std::string& description, int backButtonCloseIndex,
                   CallbackDelegate commonCallback, const ButtonList& buttons);

  float openAnimationTime = 0.5f;
  float closeAnimationTime = 0.25f;
  static inline bool isAlertShown = false;
  CallbackDelegate theDelegate;
  ButtonDelegate backButtonDelegate;
  AlertVar* alertVar = nullptr;  // non-owning; null until the panel is built and once it is gone
  static inline std::vector<std::shared_ptr<Alert>> alertStack;  // open dialogs, oldest first

  // Runs atTap now, closes the dialog, then runs newDelegate. A dialog that is
  // already closing ignores further clicks.
  void OnButtonClick(ButtonDelegate newDelegate, const ButtonDelegate& atTap = {});
  // Closes every open dialog as its back key would, without a click, and
  // runs `then` once the last has gone. False, and `then` not run, when no
  // dialog is open.
  static bool CloseAll(ButtonDelegate then);
  void Callback(bool flag);
  bool IsClosing() const { return isClosing; }
  // Its panel went away with its scene: the dialog no longer counts as open.
  void OnPanelGone();

 private:
  Alert() = default;
  bool Build(const std::string& title, const std::string& description, int backButtonCloseIndex,
             const ButtonList& buttons);
  void MakeButtons(const ButtonList& buttons, int backButtonCloseIndex);
  void Close(ButtonDelegate newDelegate, const ButtonDelegate& atTap);
  // Takes this dialog off the stack; true when no dialog is left open.
  bool Withdraw();
  bool isClosing = false;  // closing, closed, or never shown
};
