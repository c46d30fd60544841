#include "shell/alert.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/tween.h"
#include "shell/alert_var.h"
#include "shell/audio_manager.h"
#include "shell/config.h"

namespace {
constexpr int MAX_BUTTONS = 2;

Log& EngineLog() { return Engine::Current().GetLog(); }

// Spreads the active buttons evenly across the holder, so that a copied button
// does not sit on the one it was copied from.
void SpreadButtons(SceneObject* holder) {
  std::vector<SceneObject*> shown;
  for (auto& child : holder->Children())
    if (child->ActiveSelf()) shown.push_back(child.get());
  float pitch = holder->size.x / float(std::max<size_t>(shown.size(), 1));
  for (size_t i = 0; i < shown.size(); ++i) shown[i]->localPosition.x = (float(i) - (shown.size() - 1) / 2.f) * pitch;
}
}  // namespace

void Alert::Show(const std::string& title, const std::string& description, int backButtonCloseIndex,
                 CallbackDelegate commonCallback, const ButtonList& buttons) {
  std::shared_ptr<Alert> alert(new Alert());
  isAlertShown = true;
  alertStack.push_back(alert);
  alert->theDelegate = std::move(commonCallback);
  // A dialog that cannot be put on screen must not keep the screens' back key
  // switched off with nothing there to close.
  if (!alert->Build(title, description, backButtonCloseIndex, buttons)) {
    alert->isClosing = true;
    alert->Withdraw();
  }
}

bool Alert::Build(const std::string& title, const std::string& description, int backButtonCloseIndex,
                  const ButtonList& buttons) {
  Engine& engine = Engine::Current();
  SceneObject* original = engine.GetAssets().LoadTemplate("Alert");
  if (!original || !original->GetComponent<AlertVar>()) {
    EngineLog().Error("Alert template not found!");
    return false;
  }
  SceneObject* canvas = engine.FindWithTag("Canvas");
  if (!canvas) {
    Config::LogWarning("Canvas not found!");
    return false;
  }
  SceneObject* panel = engine.Instantiate(*original, canvas, false);
  alertVar = panel->GetComponent<AlertVar>();
  alertVar->alert = shared_from_this();
  alertVar->textTitle->text = title;
  alertVar->textDescription->text = description;
  if (!buttons.empty()) MakeButtons(buttons, backButtonCloseIndex);
  Callback(true);
  AudioManager::Click();
  alertVar->panelAlert->SetActive(true);
  Tween::Scale(alertVar->panelAlert->Child(0), {1, 1, 1}, openAnimationTime);
  return true;
}

void Alert::MakeButtons(const ButtonList& buttons, int backButtonCloseIndex) {
  SceneObject* holder = alertVar->buttonHolder;
  int templateCount = holder->ChildCount();
  if (templateCount == 0) {
    EngineLog().Error("Button Holder should have at least a Button to use Button Delegate!");
    return;  // nothing to copy a button from
  }
  std::weak_ptr<Alert> self = weak_from_this();
  auto* firstImage = holder->Child(0)->GetComponent<Image>();
  const Sprite* actionSprite = firstImage ? firstImage->sprite : nullptr;
  for (int i = 0; i < int(buttons.size()); ++i) {
    if (i == MAX_BUTTONS) {
      EngineLog().Warning("Only Two buttons can be added in a Alert!");
      break;
    }
    // Plain references: some compilers cannot capture a structured binding in a lambda.
    const std::string& label = buttons[i].label;
    const ButtonDelegate& action = buttons[i].action;
    const ButtonDelegate& atTap = buttons[i].atTap;
    // A copy joins the holder as its last child, keeping the original's local layout.
    SceneObject* object = i < templateCount ? holder->Child(i) : Engine::Current().Instantiate(*holder->Child(0), holder);
    Button* button = object->GetComponent<Button>();
    button->RemoveAllListeners();
    button->AddListener([self, action, atTap] {
      if (auto alert = self.lock()) alert->OnButtonClick(action, atTap);
    });
    if (Text* text = object->GetComponentInChildren<Text>(true)) text->text = label;
    if (i == backButtonCloseIndex) backButtonDelegate = action;
    bool isSafe = i == backButtonCloseIndex && alertVar->safeButtonSprite;
    if (auto* image = object->GetComponent<Image>(); image && actionSprite)
      image->sprite = isSafe ? alertVar->safeButtonSprite : actionSprite;
  }
  SpreadButtons(holder);
}

void Alert::OnButtonClick(ButtonDelegate newDelegate, const ButtonDelegate& atTap) {
  if (isClosing) return;
  AudioManager::Click();
  Close(std::move(newDelegate), atTap);
}

bool Alert::CloseAll(ButtonDelegate then) {
  std::vector<std::shared_ptr<Alert>> open;
  for (const std::shared_ptr<Alert>& alert : alertStack)
    if (!alert->IsClosing()) open.push_back(alert);
  if (open.empty()) return false;
  auto left = std::make_shared<size_t>(open.size());
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    ButtonDelegate action = (*it)->backButtonDelegate;
    (*it)->Close([action, left, then] {
      if (action) action();
      if (--*left == 0 && then) then();
    }, {});
  }
  return true;
}

void Alert::Close(ButtonDelegate newDelegate, const ButtonDelegate& atTap) {
  isClosing = true;
  if (Withdraw()) EngineLog().Info("All alert has been closed!");  // nothing wrong: no warning
  backButtonDelegate = nullptr;
  if (atTap) atTap();
  ObjectRef panel(alertVar->panelAlert);
  std::shared_ptr<Alert> self = shared_from_this();  // keeps the dialog until its panel has closed
  Tween::Scale(alertVar->panelAlert->Child(0), {0, 0, 0}, closeAnimationTime)
      .OnComplete([self, panel, action = std::move(newDelegate)] {
        if (SceneObject* p = panel.Get()) p->SetActive(false);
        if (action) action();
        self->Callback(false);
        if (SceneObject* p = panel.Get()) Engine::Current().Destroy(p);
      });
}

void Alert::Callback(bool flag) {
  if (theDelegate) theDelegate(flag);
}

void Alert::OnPanelGone() {
  alertVar = nullptr;
  if (isClosing) return;
  isClosing = true;
  Withdraw();
}

bool Alert::Withdraw() {
  // Only the top dialog can be clicked or answer the back key, so this is the
  // top entry; taking this dialog's own entry keeps the stack right regardless.
  std::erase_if(alertStack, [this](const std::shared_ptr<Alert>& open) { return open.get() == this; });
  if (!alertStack.empty()) return false;
  isAlertShown = false;
  return true;
}
