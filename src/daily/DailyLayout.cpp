#include "daily/DailyLayout.h"

#include "daily/LuckySpinHinge.h"
#include "daily/PrizeWheel.h"
#include "data/Data.h"
#include "data/SkinResources.h"
#include "platform/Canvas.h"
#include "platform/LocalizationLabel.h"
#include "ui/CoinTotal.h"
#include "ui/PopupLayout.h"
#include "ui/UiFactory.h"

namespace DailyLayout {

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

Frame MakeFrame(vd::Transform& parent, const std::string& name, vd::Vec2 size, const std::string& titleTerm,
                bool closable) {
    Frame f;
    f.root = vd::GameObject::Create(name, &parent);
    f.root->AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution;
    f.root->transform().SetAnchors({0, 0}, {1, 1});  // over the whole screen, whatever its shape
    f.root->AddComponent<vd::Image>()->color = {0, 0, 0, 0.65f};
    vd::GameObject* container = vd::GameObject::Create("Container", &f.root->transform());
    container->transform().SetAnchors({0, 0}, {1, 1});  // its pieces may keep to the screen's edges
    f.container = &container->transform();
    Panel(*f.container, "Frame", {0, 0}, size, "PopupFrame");
    vd::Image* ribbon = Panel(*f.container, "Ribbon", {0, size.y / 2 - 20}, {440, 110}, "PopupRibbon");
    Label(ribbon->transform(), "Title", {0, 8}, {PopupLayout::TitleWidth(size.x), 76}, 42, titleTerm);
    if (closable)
        f.closeButton = &PopupLayout::CloseButton(*f.container, size, [root = f.root] {
                             if (auto* p = root->GetComponent<Popup>()) p->Close();
                         })->gameObject();
    return f;
}

// The popup takes only the container from the frame; root and close button stay with the caller.
void Attach(Popup& popup, const Frame& frame) { popup.container = frame.container; }

namespace {
vd::GameObject* Counter(vd::Transform& parent, const std::string& name, vd::Vec2 at, const std::string& icon,
                        bool medals) {
    // Opaque: the window's dimmed backdrop lets the screen's own counters show, and their digits
    // must not read through.
    vd::Image* counter = Panel(parent, name, at, {200, 64}, "CounterBgSolid");
    vd::Image* picture = Panel(counter->transform(), "Icon", {-78, 0}, {60, 60}, icon);
    picture->preserveAspect = true;
    vd::Text* value = Label(counter->transform(), "Value", {22, 0}, {140, 56}, 34, {});
    if (medals) {
        // The harvest wheel's candies: a press here would open an unrelated season's window.
        auto* total = counter->gameObject().AddComponent<MedalTotal>();
        total->textMedalTotal = value;
        total->pressable = false;
    } else counter->gameObject().AddComponent<CoinTotal>()->text = value;
    return &picture->gameObject();
}
}  // namespace

vd::ActorLook* WheelFigure(vd::Transform& parent, vd::Vec2 feet) {
    vd::GameObject* o = vd::GameObject::Create("SpinFigure", &parent);
    o->transform().SetLocalPosition({feet.x, feet.y, 0});
    auto* look = o->AddComponent<vd::ActorLook>();
    look->sprite = "Hero";
    look->size = {100, 134};
    return look;
}

void PlayWheelPose(vd::ActorLook* figure, const std::string& pose) {
    if (!figure) return;
    // Dressed afresh each time: the worn skin may have changed since the window was last open.
    figure->skin = Data::Get(keys::CurrentSkinHero);
    if (pose == "attack") figure->Play("Attack", true, 0.45f);  // pushing the wheel round
    else if (pose == "done") figure->Play("Win", true, 0.8f);
    else figure->Play("Idle", true);
}

vd::GameObject* CoinCounter(vd::Transform& parent, vd::Vec2 at) {
    return Counter(parent, "CoinTotal", at, "IconCoin", false);
}

vd::GameObject* CandyCounter(vd::Transform& parent, vd::Vec2 at) {
    return Counter(parent, "CandyTotal", at, "IconCandy", true);
}

// An alpha of 0.01 keeps the picture practically unseen. It is returned inactive, so whoever owns
// it must switch it on while input is to be held back.
vd::GameObject* Blocker(vd::Transform& parent, const std::string& name) {
    vd::GameObject* o =
        &Panel(parent, name, {0, 0}, vd::Canvas::referenceResolution, "", {0, 0, 0, 0.01f})->gameObject();
    o->SetActive(false);
    return o;
}

// The blocker is made under the flight's own object, so both share one parent. `to` must already
// exist, which is why windows build their counter first.
CoinGeneration* Flight(vd::Transform& parent, const std::string& name, vd::GameObject* to, int count,
                       const std::string& icon) {
    vd::GameObject* flight = vd::GameObject::Create(name, &parent);
    auto* coins = flight->AddComponent<CoinGeneration>();
    coins->overlay = Blocker(flight->transform(), "Overlay");
    coins->to = to;
    coins->numberCoin = count;
    coins->nearRadius = 70;
    // Only other icons need a template; for coins the component's own piece is kept. The icon name
    // is captured by value because the template is called after this function has returned.
    if (icon != "IconCoin")
        coins->coinTemplate = [icon](vd::Transform& p) {
            vd::GameObject* piece = vd::GameObject::Create("Piece", &p);
            piece->AddComponent<vd::RectTransform>()->sizeDelta = {56, 56};
            auto* image = piece->AddComponent<vd::Image>();
            image->sprite = icon;
            image->preserveAspect = true;
            return piece;
        };
    return coins;
}

// Takes the ordinary label and overrides its colour and outline.
vd::Text* DarkLabel(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, float fontSize,
                    const std::string& term, const std::string& text) {
    vd::Text* t = Label(parent, name, at, size, fontSize, term, text);
    t->color = {0.36f, 0.22f, 0.14f, 1};
    t->outlineWidth = 0;
    return t;
}

Showcase SkinShowcase(vd::Transform& c) {
    Showcase s;
    Panel(c, "Glow", {0, 40}, {300, 300}, "Sparkle")->color = {1, 1, 1, 0.6f};
    s.hero = Panel(c, "Hero", {0, 40}, {180, 240}, "Hero");
    s.hero->preserveAspect = true;
    // Ornament art shares the figure's frame, so the same box puts it on the head.
    s.ornament = Panel(c, "Ornament", {0, 40}, {180, 240}, "");
    s.ornament->preserveAspect = true;
    s.ornament->raycastTarget = false;
    s.ornament->gameObject().SetActive(false);
    s.name = Label(c, "SkinName", {0, -110}, {400, 50}, 38, {});
    return s;
}

void Showcase::Show(const SkinData* skin) const {
    if (hero) hero->sprite = skin ? "Hero_" + skin->SkinName : "Hero";
    const bool ornamented = skin && !skin->FeatureHead.empty();
    if (ornament) {
        ornament->sprite = ornamented ? "FeatureHead_" + skin->FeatureHead : "";  // the figures' ornament art
        ornament->gameObject().SetActive(ornamented);
    }
    if (name) name->text = skin ? skin->Name : "";
}

// Accepts a null text, so callers can pass an unset field and test only the result.
vd::LocalizationLabel* Localised(vd::Text* text) {
    return text ? text->gameObject().GetComponent<vd::LocalizationLabel>() : nullptr;
}

// Rim, hub and pointer are siblings of the disc and stay still, while the segments are its
// children and turn with it. No position or angle is set for a segment here, and every icon starts
// as a coin; the real prizes are put in through the returned `segments`, which are in index order.
// Raycasts are switched off on the pictures so that they don't catch presses meant for controls.
WheelFace Wheel(vd::Transform& parent, float y, int count, const std::string& segmentName, float iconSize,
                const std::string& hubArt) {
    WheelFace face;
    UiFactory::Panel(parent, "Rim", {0, y}, {470, 470}, "LuckyWheelRim")->raycastTarget = false;
    vd::Image* disc = UiFactory::Panel(parent, "Wheel", {0, y}, {430, 430}, "LuckyWheel");
    disc->raycastTarget = false;
    face.wheel = disc->gameObject().AddComponent<PrizeWheel>();
    face.wheel->disc = &disc->transform();
    for (int i = 0; i < count; ++i) {
        WheelSegment seg;
        seg.object = vd::GameObject::Create(segmentName + std::to_string(i), &disc->transform());
        seg.object->AddComponent<vd::RectTransform>()->sizeDelta = {110, 130};
        seg.icon = UiFactory::Panel(seg.object->transform(), "Icon", {0, 12}, {iconSize, iconSize}, "IconCoin");
        seg.icon->preserveAspect = true;
        seg.icon->raycastTarget = false;
        seg.text = UiFactory::Label(seg.object->transform(), "Text", {0, -42}, {110, 44}, 32, {});
        face.segments.push_back(seg);
    }
    vd::Image* hub = UiFactory::Panel(parent, "Hub", {0, y}, {120, 120}, hubArt);
    hub->raycastTarget = false;
    face.hub = &hub->transform();
    // The rim's radius is 235, so at 230 above the centre the pointer sits on its top edge.
    vd::Image* pointer = UiFactory::Panel(parent, "Pointer", {0, y + 230}, {70, 90}, "LuckyWheelPointer");
    pointer->raycastTarget = false;
    // The hinge follows the wheel component, so it can only be wired once the disc has been given
    // one.
    pointer->gameObject().AddComponent<LuckySpinHinge>()->wheel = face.wheel;
    return face;
}

}  // namespace DailyLayout
