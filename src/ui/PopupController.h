// Owns every popup of the game: one instance of each kind, made hidden when
// the controller starts under its own screen canvas, shown by kind with
// Show<T>(data, showAction) and kept as a stack whose sorting orders rise one
// by one above the controller's canvas. While any popup is open in a level,
// the level's touch input is off. The controller survives scene changes.
#pragma once

#include <any>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Signal.h"
#include "platform/Singleton.h"
#include "ui/Popup.h"
#include "ui/ShowAction.h"

class PopupController : public vd::Component, public vd::Singleton<PopupController> {
public:
    // One factory per popup kind: builds the popup's tree under `parent` and returns it.
    std::vector<std::function<Popup*(vd::Transform& parent)>> popupTemplates;
    vd::Canvas* canvas = nullptr;
    // The popups' canvas matches the screen's height on screens wider (width over height) than
    // this, a little narrower than the scenes' threshold: a window never runs off the top.
    static constexpr float kMatchThreshold = 0.6f;
    // The canvas's width/height match as set at start: 1 (match height) or 0 (match width).
    float matchWidthOrHeight = 0;

    // Raised with true when a popup is shown over the screen and false when they are all
    // gone: the level flow holds the level's touch input off meanwhile.
    static vd::Signal<bool>& LevelTouchHold();

    template <typename T>
    void Show(std::any data = {}, ShowAction showAction = ShowAction::DismissCurrent) {
        ShowPopup(Find(typeid(T)), std::move(data), showAction);
    }
    template <typename T>
    void Dismiss() {
        Popup* p = Find(typeid(T));
        if (!p) return vd::Log::Warn("Cannot find that popup!");
        Dismiss(p);
    }
    // The instance of a kind, or nullptr when none was registered.
    template <typename T>
    T* Get() {
        return static_cast<T*>(Find(typeid(T)));
    }

    void Show(std::any data, Popup* basePopup, ShowAction showAction);
    // Shows the registered popup whose object is called `name` (a feature's popup
    // opened from a folder that does not know its type), or logs that there is none.
    void ShowByName(const std::string& name, std::any data = {}, ShowAction showAction = ShowAction::DismissCurrent);
    void Dismiss(Popup* basePopup);
    void DismissCurrent();
    void DismissAll();
    Popup* GetTopPopup() const;
    void AddLast(Popup* popup);
    void Remove(Popup* popup);
    void RemoveLast();
    void Reorder();
    void Initialize();
    const std::list<Popup*>& popups() const { return popups_; }
    // One instance of every registered kind, shown or not, in no particular order.
    std::vector<Popup*> Every() const;
    bool initialized() const { return initialized_; }

protected:
    void Start() override;

private:
    Popup* Find(const std::type_info& type) const;
    void ShowPopup(Popup* popup, std::any data, ShowAction showAction);
    // Holds the level's touch input off while popups are open, and lifts that hold only.
    static void HoldLevelTouch(bool hold);

    std::map<std::type_index, Popup*> popupDict_;
    std::list<Popup*> popups_;
    bool initialized_ = false;
};
