#include "events/EventUi.h"

#include "ui/PopupLayout.h"

#include "platform/Canvas.h"
#include "ui/Popup.h"
#include "ui/UiFactory.h"

namespace EventUi {

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

vd::Transform& Frame(vd::GameObject& root, Popup& popup, const std::string& titleTerm, vd::Vec2 size) {
    root.AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution;
    root.transform().SetAnchors({0, 0}, {1, 1});  // over the whole screen, whatever its shape
    root.AddComponent<vd::Image>()->color = {0, 0, 0, 0.65f};
    vd::GameObject* container = vd::GameObject::Create("Container", &root.transform());
    container->transform().SetAnchors({0, 0}, {1, 1});  // its pieces may keep to the screen's edges
    container->AddComponent<vd::RectTransform>()->sizeDelta = size;
    Panel(container->transform(), "Frame", {0, 0}, size, "PopupFrame");
    vd::Image* ribbon =
        Panel(container->transform(), "Ribbon", {0, size.y / 2 - 10}, {size.x - 40, 110}, "PopupRibbon");
    Label(ribbon->transform(), "Title", {0, 8}, {PopupLayout::TitleWidth(size.x), 70}, 40, titleTerm);
    PopupLayout::CloseButton(container->transform(), size, [&popup] { popup.Close(); });
    return container->transform();
}

// Sets all four at once, so no control is left over from an earlier state; a null one is skipped.
void ClaimControls::Show(bool claimOn, bool disabledOn, bool doneOn, bool lockOn) const {
    if (claim) claim->SetActive(claimOn);
    if (disabled) disabled->SetActive(disabledOn);
    if (done) done->SetActive(doneOn);
    if (lock) lock->SetActive(lockOn);
}

// The claim button, the grey one and the tick share one spot, so only one of them should be shown
// at a time. The grey button has an empty action.
ClaimControls Claims(vd::Transform& parent, vd::Vec2 at, std::function<void()> onClaim, bool withLock,
                     vd::Vec2 lockAt) {
    ClaimControls c;
    c.claim =
        &Button(parent, "Claim", at, {130, 58}, "ButtonGreen", "Event_txtClaim", std::move(onClaim))->gameObject();
    c.disabled = &Button(parent, "ClaimDisabled", at, {130, 58}, "ButtonGrey", "Event_txtClaim", {})->gameObject();
    c.done = &Label(parent, "Done", at, {130, 58}, 46, {}, "\u2714")->gameObject();
    if (withLock) c.lock = &Panel(parent, "Lock", lockAt, {48, 56}, "Lock")->gameObject();
    c.Show(false, true, false, withLock);
    return c;
}

vd::GameObject* Badge(vd::Transform& parent, vd::Vec2 at) {
    vd::GameObject* b = &Panel(parent, "Noti", at, {30, 30}, "Badge")->gameObject();
    // The dot takes no touches, so a tap on it can reach the button it sits on.
    b->GetComponent<vd::Image>()->raycastTarget = false;
    b->SetActive(false);
    return b;
}

std::string FigureSprite(const SkinData* skin, bool princess) {
    if (!skin) return {};
    return std::string(princess ? "Princess_" : "Hero_") + skin->SkinName;
}

vd::Text* Number(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, float fontSize) {
    return Label(parent, name, at, size, fontSize, {});
}

}  // namespace EventUi
