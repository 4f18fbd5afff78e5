#include "ui/PopupLayout.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "ui/UiFactory.h"

namespace PopupLayout {

vd::Transform& Window(vd::GameObject& root, Popup& popup, vd::Vec2 frameSize, const std::string& titleTerm) {
    root.AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution;
    root.transform().SetAnchors({0, 0}, {1, 1});  // over the whole screen, whatever its shape
    root.AddComponent<vd::Image>()->color = {0, 0, 0, 0.6f};
    vd::GameObject* container = vd::GameObject::Create("Container", &root.transform());
    container->transform().SetAnchors({0, 0}, {1, 1});  // its pieces may keep to the screen's edges
    popup.container = &container->transform();
    vd::Transform& c = container->transform();
    UiFactory::Panel(c, "Frame", {0, 0}, frameSize, "PopupFrame");
    vd::Image* ribbon =
        UiFactory::Panel(c, "Ribbon", {0, frameSize.y / 2 - 10}, {frameSize.x - 40, 110}, "PopupRibbon");
    UiFactory::Label(ribbon->transform(), "Title", {0, 8}, {TitleWidth(frameSize.x), 72}, 40, titleTerm);
    return c;
}

ButtonCustom* CloseButton(vd::Transform& panel, vd::Vec2 frameSize, std::function<void()> onClick) {
    ButtonCustom* close = UiFactory::Button(panel, "Close", frameSize * 0.5f + kCloseFromCorner, {72, 72}, "ButtonRed",
                                            {}, std::move(onClick));
    UiFactory::Panel(close->transform(), "Icon", {0, 0}, {44, 44}, "IconClose")->raycastTarget = false;
    return close;
}

float TitleWidth(float frameWidth) {
    // Centred, so both sides give up what the close button takes from the right, and a margin.
    const float closeLeft = frameWidth / 2 + kCloseFromCorner.x - 36;
    return std::min(380.0f, 2 * (closeLeft - 8));
}

vd::Text* Message(vd::Transform& panel, const std::string& name, vd::Vec2 at, vd::Vec2 size, float fontSize,
                  const std::string& term) {
    // Label gives its text an outline of a twelfth of the font size, so it is cleared afterwards.
    vd::Text* t = UiFactory::Label(panel, name, at, size, fontSize, term);
    t->color = {0.3f, 0.2f, 0.15f, 1};
    t->outlineWidth = 0;
    return t;
}

}  // namespace PopupLayout
