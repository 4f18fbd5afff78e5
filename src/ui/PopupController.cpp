#include "ui/PopupController.h"

#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "ui/SoundController.h"

void PopupController::Start() {
    vd::GameObject::DontDestroyOnLoad(&gameObject());
    const vd::Vec2 screen = vd::Camera::ScreenSize();
    const float ratio = screen.y > 0 ? screen.x / screen.y : 0;
    vd::Log::Info(std::to_string(ratio) + "cam");
    if (!canvas) canvas = gameObject().GetComponent<vd::Canvas>();
    if (!canvas) canvas = gameObject().AddComponent<vd::Canvas>();
    canvas->SetMatchThreshold(kMatchThreshold);
    matchWidthOrHeight = canvas->MatchWidthOrHeight();
    Initialize();
}

void PopupController::Initialize() {
    if (initialized_) return;
    if (!canvas) canvas = gameObject().GetComponent<vd::Canvas>();
    if (!canvas) canvas = gameObject().AddComponent<vd::Canvas>();
    popupDict_.clear();
    popups_.clear();
    for (const auto& make : popupTemplates) {
        Popup* popup = make ? make(canvas->transform()) : nullptr;
        if (!popup) continue;
        popup->gameObject().SetActive(false);
        popup->Initialize(this);
        popup->SetOrder(canvas->sortingOrder + 1);
        // typeid on the object gives its concrete class, so Find matches exact types; a later
        // builder of the same type replaces the earlier entry.
        popupDict_[std::type_index(typeid(*popup))] = popup;
    }
    initialized_ = true;
}

Popup* PopupController::Find(const std::type_info& type) const {
    auto it = popupDict_.find(std::type_index(type));
    return it == popupDict_.end() ? nullptr : it->second;
}

void PopupController::ShowByName(const std::string& name, std::any data, ShowAction showAction) {
    Popup* found = nullptr;
    for (const auto& [type, popup] : popupDict_)
        if (popup && popup->gameObject().name == name) found = popup;
    ShowPopup(found, std::move(data), showAction);
}

vd::Signal<bool>& PopupController::LevelTouchHold() {
    static vd::Signal<bool> signal;
    return signal;
}

void PopupController::HoldLevelTouch(bool hold) {
    // Only the popups' own hold is lifted: input the level flow has switched off stays off.
    LevelTouchHold().Raise(hold);
}

void PopupController::ShowPopup(Popup* popup, std::any data, ShowAction showAction) {
    if (!popup) return vd::Log::Warn("Cannot find that popup!");
    SoundController::PlayOnceStatic(SoundType::OpenPopup);
    Show(std::move(data), popup, showAction);
    HoldLevelTouch(true);
}

void PopupController::Show(std::any data, Popup* basePopup, ShowAction showAction) {
    Popup* top = GetTopPopup();
    // A popup already on top is not shown again, and the new data is dropped.
    if (top == basePopup) return;
    if (top) {
        top->showAction = showAction;
        switch (showAction) {
            case ShowAction::DoNothing: break;
            case ShowAction::PauseCurrent: top->Pause(false); break;
            case ShowAction::DismissCurrent:
                // Taken off the stack before it is dismissed, so closing the new popup will not
                // bring it back.
                RemoveLast();
                top->Dismiss(false);
                break;
            default:
                // An unknown value: nothing is shown (the frame loop raises no errors of its own).
                vd::Log::Warn("showAction out of range: " + std::to_string(static_cast<int>(showAction)));
                return;
        }
    }
    AddLast(basePopup);
    basePopup->Show(std::move(data));
}

void PopupController::Dismiss(Popup* basePopup) {
    if (!basePopup) return;
    Remove(basePopup);
    basePopup->Dismiss(false);
    if (popups_.empty()) HoldLevelTouch(false);
    // The popup now on top resumes whichever action covered it, as Popup::Resume ignores the value
    // passed.
    if (Popup* top = GetTopPopup()) top->Resume(top->showAction != ShowAction::DoNothing);
}

void PopupController::DismissCurrent() {
    if (!popups_.empty()) Dismiss(popups_.back());
}

void PopupController::DismissAll() {
    while (Popup* top = GetTopPopup()) {
        // Goes through the virtual Close, so a popup's own closing steps run. Each dismissal
        // resumes the next popup down before the loop closes that one.
        top->Close();
        // A Close that forgot to leave the stack must not hold the loop forever.
        if (GetTopPopup() == top) Dismiss(top);
    }
}

Popup* PopupController::GetTopPopup() const { return popups_.empty() ? nullptr : popups_.back(); }

void PopupController::AddLast(Popup* popup) {
    // A popup lying lower in the stack moves to the top instead of being listed twice.
    popups_.remove(popup);
    popups_.push_back(popup);
    Reorder();
}

void PopupController::Remove(Popup* popup) {
    popups_.remove(popup);
    Reorder();
}

void PopupController::RemoveLast() {
    if (!popups_.empty()) popups_.pop_back();
}

void PopupController::Reorder() {
    // With the canvas at order 10, three open popups get 11, 12 and 13 from bottom to top.
    int order = (canvas ? canvas->sortingOrder : 0) + 1;
    for (Popup* p : popups_) p->SetOrder(order++);
}

std::vector<Popup*> PopupController::Every() const {
    std::vector<Popup*> out;
    for (const auto& [type, popup] : popupDict_) out.push_back(popup);
    return out;
}
