#include "ui/UiFactory.h"

namespace UiFactory {

vd::Image* Panel(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, const std::string& sprite,
                 vd::Color color) {
    vd::GameObject* o = vd::GameObject::Create(name, &parent);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<vd::RectTransform>()->sizeDelta = size;
    auto* image = o->AddComponent<vd::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

vd::Text* Label(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, float fontSize,
                const std::string& term, const std::string& text) {
    vd::GameObject* o = vd::GameObject::Create(name, &parent);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<vd::RectTransform>()->sizeDelta = size;
    auto* label = o->AddComponent<vd::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    // The outline grows with the text: size 40 gets about 3.3.
    label->outlineWidth = fontSize / 12;
    if (!term.empty()) o->AddComponent<vd::LocalizationLabel>()->SetTerm(term);
    return label;
}

ButtonCustom* Button(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size,
                     const std::string& sprite, const std::string& term, std::function<void()> onClick) {
    vd::Image* image = Panel(parent, name, at, size, sprite);
    // The caption's font size follows the button's height: a button 100 high gets size 42. An
    // empty term makes no caption, which suits buttons that carry an icon.
    if (!term.empty()) Label(image->transform(), "Text", {0, 0}, size, size.y * 0.42f, term);
    auto* button = image->gameObject().AddComponent<ButtonCustom>();
    button->onClick = std::move(onClick);
    return button;
}

void Cover(vd::Image& picture) {
    if (auto* rt = picture.gameObject().GetComponent<vd::RectTransform>()) rt->cover = true;
}

}  // namespace UiFactory
