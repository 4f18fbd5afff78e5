#include "meta/MetaPopups.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/ButtonAd.h"
#include "daily/AchievementDailyQuestPopup.h"
#include "daily/DailyRewardPopup.h"
#include "daily/GiftcodePopup.h"
#include "data/ResourcesController.h"
#include "events/DailyRewardPopupEvent.h"
#include "events/RescuePartyPopup.h"
#include "events/TGDatas.h"
#include "events/TGLuckySpinPopup.h"
#include "meta/CastlePopup.h"
#include "meta/CurrentSkin.h"
#include "meta/FeatureHeadSkin.h"
#include "meta/LibraryPopup.h"
#include "meta/ShopPopup.h"
#include "meta/SkinPopup.h"
#include "meta/WorldCollectPopup.h"
#include "meta/WorldPopup.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "ui/CoinTotal.h"
#include "ui/HammerAnimation.h"
#include "ui/PopupCatalog.h"
#include "ui/PopupController.h"
#include "ui/PopupLayout.h"
#include "ui/SlideShow.h"
#include "ui/SmokeOffUIP.h"
#include "ui/UiFactory.h"

namespace {

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

// One brown for the text that stands on the light cards, shared through DarkLabel.
const vd::Color kInk{0.3f, 0.2f, 0.15f, 1};

// Colour and outline are set after Label has made the text, replacing what it chose. Callers that
// write the text themselves later, such as the skin name or the page number, pass {} as the term.
vd::Text* DarkLabel(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, float font,
                    const std::string& term, const std::string& text = {}) {
    vd::Text* t = Label(parent, name, at, size, font, term, text);
    t->color = kInk;
    t->outlineWidth = 0;
    return t;
}

// A dimmed full-screen root with the container the show animation scales.
template <typename T>
T* Root(vd::Transform& parent, const char* name, vd::Transform*& container, float dim = 0.6f) {
    vd::GameObject* root = vd::GameObject::Create(name, &parent);
    root->AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution;
    root->transform().SetAnchors({0, 0}, {1, 1});  // over the whole screen, whatever its shape
    root->AddComponent<vd::Image>()->color = {0, 0, 0, dim};
    T* popup = root->AddComponent<T>();
    container = &vd::GameObject::Create("Container", &root->transform())->transform();
    container->SetAnchors({0, 0}, {1, 1});  // its pieces may keep to the screen's edges
    popup->container = container;
    return popup;
}

// A framed panel with a title ribbon and a close button.
void Framed(vd::Transform& c, vd::Vec2 size, const std::string& title, Popup* popup) {
    Panel(c, "Frame", {0, 0}, size, "PopupFrame");
    vd::Image* ribbon = Panel(c, "Ribbon", {0, size.y / 2 - 40}, {std::min(size.x - 20, 440.f), 110}, "PopupRibbon");
    Label(ribbon->transform(), "Title", {0, 8}, {std::min(360.0f, PopupLayout::TitleWidth(size.x)), 72}, 40, title);
    PopupLayout::CloseButton(c, size, [popup] { popup->Close(); });
}

// The previous and next page buttons of a paged list, at height `y`.
std::pair<ButtonCustom*, ButtonCustom*> PageArrows(vd::Transform& c, float y, std::function<void()> previous,
                                                   std::function<void()> next) {
    ButtonCustom* back = Button(c, "PagePrev", {-170, y}, {90, 56}, "ButtonBlue", "", std::move(previous));
    Label(back->transform(), "Text", {0, 0}, {90, 56}, 32, {}, "\u25C0");
    ButtonCustom* on = Button(c, "PageNext", {170, y}, {90, 56}, "ButtonBlue", "", std::move(next));
    Label(on->transform(), "Text", {0, 0}, {90, 56}, 32, {}, "\u25B6");
    return {back, on};
}

// The coin counter: pressing it opens the shop.
void Coins(vd::Transform& parent, vd::Vec2 at) {
    vd::Image* counter = Panel(parent, "CoinTotal", at, {200, 64}, "", {0, 0, 0, 0.45f});
    Panel(counter->transform(), "Icon", {-70, 0}, {56, 56}, "IconCoin")->raycastTarget = false;
    auto* coins = counter->gameObject().AddComponent<CoinTotal>();
    coins->text = Label(counter->transform(), "Value", {25, 0}, {140, 56}, 36, {});
}

// A button with a caption given as text (prices) and an optional icon on its left.
ButtonCustom* PriceButton(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size,
                          const std::string& sprite, vd::Text** text, std::function<void()> click,
                          const std::string& icon = "IconCoin") {
    // The icon is 0.7 of the height and the label takes the width that is left. For a 190 by 66
    // button k is 46.2: the icon's centre is at -63.9, and the label, 143.8 wide, is moved 23.1 to
    // the right so that it ends at the button's edge.
    ButtonCustom* b = Button(parent, name, at, size, sprite, "", std::move(click));
    const float k = size.y * 0.7f;
    if (!icon.empty()) Panel(b->transform(), "Icon", {-size.x / 2 + k / 2 + 8, 0}, {k, k}, icon)->raycastTarget = false;
    vd::Text* t = Label(b->transform(), "Text", {icon.empty() ? 0 : k / 2, 0}, {size.x - k, size.y}, size.y * 0.5f, {});
    // The label is handed back through the pointer so that the caller can write the price later; a
    // null pointer skips this.
    if (text) *text = t;
    return b;
}

// -------------------------------------------------------------- world screen

const char* WorldName(WorldType w) {
    // These names end the localisation terms ("World_txtJade"). MakeWorld keeps its own list of
    // the same names, so a new world type needs an entry in both. The return after the switch
    // covers a value outside the enum.
    switch (w) {
        case WorldType::Desert: return "Desert";
        case WorldType::Earth: return "Earth";
        case WorldType::Iceland: return "Iceland";
        case WorldType::Inferno: return "Inferno";
        case WorldType::Jade: return "Jade";
        case WorldType::Olympus: return "Olympus";
    }
    return "Desert";
}

// Where each castle stands on the world screen, in catalogue order.
vd::Vec2 CastleSpot(int i, int count) {
    static const vd::Vec2 four[] = {{-130, 150}, {130, 150}, {-130, -110}, {130, -110}};
    static const vd::Vec2 five[] = {{-140, 170}, {140, 170}, {0, 20}, {-140, -150}, {140, -150}};
    // The count picks the layout and i the spot in it. The remainder keeps i inside the table; the
    // larger layout has five different spots, so that is the most castles a world can show apart
    // from each other.
    if (count <= 4) return four[i % 4];
    return five[i % 5];
}

Popup* MakeWorld(vd::Transform& parent) {
    vd::Transform* c = nullptr;
    auto* popup = Root<WorldPopup>(parent, "WorldPopup", c, 1);
    for (const auto& [type, name] : std::vector<std::pair<WorldType, std::string>>{{WorldType::Desert, "Desert"},
                                                                                   {WorldType::Earth, "Earth"},
                                                                                   {WorldType::Iceland, "Iceland"},
                                                                                   {WorldType::Inferno, "Inferno"},
                                                                                   {WorldType::Jade, "Jade"},
                                                                                   {WorldType::Olympus, "Olympus"}}) {
        vd::GameObject* o = vd::GameObject::Create("World" + name, c);
        o->AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution;
        o->transform().SetAnchors({0, 0}, {1, 1});  // over the whole screen, whatever its shape
        World* w = o->AddComponent<World>();
        w->worldType = type;
        w->land = Panel(o->transform(), "Land", {0, 0}, vd::Canvas::referenceResolution, "WorldStage_" + name);
        UiFactory::Cover(*w->land);
        const WorldResources* res = nullptr;
        if (ResourcesController::Universe)
            for (const WorldResources& r : ResourcesController::Universe->Worlds)
                if (r.WorldType == type) res = &r;
        const int count = res ? static_cast<int>(res->Castles.size()) : 4;
        const float k = count <= 4 ? 1.0f : 0.82f;
        for (int i = 0; i < count; ++i) {
            vd::Image* pic =
                Panel(o->transform(), "Castle" + std::to_string(i), CastleSpot(i, count), {240 * k, 255 * k}, "");
            pic->preserveAspect = true;
            pic->raycastTarget = false;
            w->castles.push_back(pic);
            // The plot where the castle will stand.
            vd::Image* plot = Panel(o->transform(), "Plot" + std::to_string(i),
                                    CastleSpot(i, count) + vd::Vec2{0, -100 * k}, {170 * k, 40 * k}, "CastlePlot");
            plot->raycastTarget = false;
            plot->transform().SetSiblingIndex(pic->transform().GetSiblingIndex());
            w->plots.push_back(plot);
        }
        w->hammer = Panel(o->transform(), "Hammer", {0, 0}, {110, 110}, "Hammer");
        w->hammer->raycastTarget = false;
        auto* swing = w->hammer->gameObject().AddComponent<HammerAnimation>();
        swing->durationForward = swing->durationBackward = 0.25f;
        swing->easeForward = swing->easeBackward = vd::Ease::InQuad;
        swing->angleForward = 40;
        // The puff of a finished castle; a screen opened while one played shows it no longer.
        vd::GameObject* smokeRoot = vd::GameObject::Create("Smoke", &o->transform());
        smokeRoot->AddComponent<SmokeOffUIP>();
        vd::GameObject* smoke = vd::GameObject::Create(SmokeOffUIP::kRendererName, &smokeRoot->transform());
        w->smoke = smoke->AddComponent<vd::ParticleSystem>();
        w->smoke->sprite = "BuildSmoke";
        w->smoke->duration = 0.8f;
        vd::Image* ribbon = Panel(o->transform(), "Ribbon", {0, 360}, {420, 100}, "PopupRibbon");
        Label(ribbon->transform(), "Title", {0, 8}, {360, 64}, 40, "World_txt" + name);
        popup->worlds.push_back(w);
    }
    vd::Image* hint = Panel(*c, "Hint", {0, 20}, {440, 56}, "", {0, 0, 0, 0.45f});
    hint->raycastTarget = false;
    Label(hint->transform(), "Text", {0, 0}, {430, 50}, 26, "World_txtHint");
    popup->hint = &hint->gameObject();
    Coins(*c, {-150, 440});
    ButtonCustom* close = Button(*c, "Close", {225, 440}, {72, 72}, "ButtonRound", "", [popup] { popup->Close(); });
    Panel(close->transform(), "Icon", {0, 0}, {44, 44}, "IconClose")->raycastTarget = false;
    ButtonCustom* build = Button(*c, "BtnBuild", {-125, -272}, {230, 80}, "ButtonGreen", "World_txtBuild",
                                 [popup] { popup->OnClickBuildButton(); });
    build->transform().children().front()->SetLocalPosition({28, 0, 0});
    Panel(build->transform(), "Icon", {-78, 0}, {64, 64}, "Hammer")->raycastTarget = false;
    ButtonCustom* worlds = Button(*c, "BtnWorlds", {125, -272}, {230, 80}, "ButtonBlue", "World_txtWorlds",
                                  [popup] { popup->OnClickWorldPopup(); });
    worlds->transform().children().front()->SetLocalPosition({28, 0, 0});
    Panel(worlds->transform(), "Icon", {-78, 0}, {64, 64}, "IconCastle")->raycastTarget = false;
    // Shortcuts to the wardrobe and the bestiary.
    ButtonCustom* skins = Button(*c, "BtnSkins", {-125, -356}, {230, 64}, "ButtonOrange", "World_txtSkins", [popup] {
        if (popup->controller) popup->controller->Show<SkinPopup>({}, ShowAction::DoNothing);
    });
    skins->transform().children().front()->SetLocalPosition({24, 0, 0});
    Panel(skins->transform(), "Icon", {-80, 0}, {48, 48}, "IconSkin")->raycastTarget = false;
    ButtonCustom* library =
        Button(*c, "BtnLibrary", {125, -356}, {230, 64}, "ButtonOrange", "World_txtLibrary", [popup] {
            if (popup->controller) popup->controller->Show<LibraryPopup>({}, ShowAction::DoNothing);
        });
    library->transform().children().front()->SetLocalPosition({24, 0, 0});
    Panel(library->transform(), "Icon", {-80, 0}, {48, 48}, "IconBook")->raycastTarget = false;
    return popup;
}

// ------------------------------------------------------------- castle screen

Popup* MakeCastles(vd::Transform& parent) {
    vd::Transform* c = nullptr;
    auto* popup = Root<CastlePopup>(parent, "CastlePopup", c);
    Framed(*c, {520, 900}, "Castle_txtTitle", popup);
    // Five rows are made whatever the world holds; Castle::Init hides those beyond the world's
    // castles.
    for (int i = 0; i < 5; ++i) {
        // This is a starting place: CastlePopup::BeforeShow moves the rows by kRowStep each time.
        // The first of five rows then stands at 156 * 4 / 2 - 20 = 292, the first of four at 214.
        // A row is 146 high, so a step of 156 leaves a gap of 10.
        const float y = 310 - i * 152.0f;
        vd::Image* bg = Panel(*c, "Row" + std::to_string(i), {0, y}, {484, 146}, "", {1, 0.96f, 0.86f, 1});
        Castle* row = bg->gameObject().AddComponent<Castle>();
        vd::Transform& r = bg->transform();
        vd::Text* title = DarkLabel(r, "Name", {-150, 54}, {160, 30}, 24, "Castle_txtName");
        // The term gives the label a LocalizationLabel, and its VALUE parameter carries the
        // castle's number, counted from 1 while the rows count from 0.
        title->gameObject().GetComponent<vd::LocalizationLabel>()->SetParameter("VALUE", std::to_string(i + 1));
        row->from = Panel(r, "From", {-195, -2}, {80, 92}, "");
        row->from->preserveAspect = true;
        row->arrow = &Label(r, "Arrow", {-145, -2}, {30, 40}, 30, {}, "\u25B6")->gameObject();
        row->to = Panel(r, "To", {-78, -2}, {120, 116}, "");
        row->to->preserveAspect = true;
        Panel(r, "ProgressBack", {-120, -62}, {220, 12}, "", {0.3f, 0.2f, 0.15f, 0.35f});
        // Lies exactly over ProgressBack, so the part that is not filled shows the darker strip.
        // The horizontal fill set below lets Castle::Reset size the bar through fillAmount.
        row->progress = Panel(r, "Progress", {-120, -62}, {220, 12}, "", {0.35f, 0.75f, 0.25f, 1});
        row->progress->fillMethod = vd::FillMethod::Horizontal;
        // Five stars stand ready from x = -30 to 90. Castle::Reset hides those beyond the castle's
        // stage count, so a castle with more than five stages needs more stars here.
        for (int s = 0; s < 5; ++s)
            row->starActives.push_back(
                Panel(r, "Star" + std::to_string(s), {-30 + s * 30.0f, 56}, {27, 27}, "StarOff"));
        // The build, upgrade and disabled buttons share one spot inside this group, and
        // Castle::Reset shows one of them at a time. Hiding the group hides price and button
        // together.
        vd::GameObject* right = vd::GameObject::Create("Right", &r);
        right->transform().SetLocalPosition({130, -20, 0});
        row->right = right;
        // Adds the line above the button and returns the button's object, so one expression can
        // make the button, caption it and fill the row's field.
        auto caption = [](ButtonCustom* b, const char* term) {
            Label(b->transform(), "Caption", {0, 42}, {190, 26}, 21, term);
            return &b->gameObject();
        };
        row->buildButton = caption(PriceButton(right->transform(), "Build", {0, 0}, {190, 66}, "ButtonGreen",
                                               &row->cost, [row] { row->OnClickBuildOrUpgrade(); }),
                                   "Castle_txtBuild");
        // Castle has one cost field, which the build button's label takes. The labels of the other
        // two buttons are caught in locals and go into costMirrors once both exist, so that
        // Castle::Reset writes the same price on all three.
        vd::Text* upgradeCost = nullptr;
        row->upgradeButton = caption(PriceButton(right->transform(), "Upgrade", {0, 0}, {190, 66}, "ButtonOrange",
                                                 &upgradeCost, [row] { row->OnClickBuildOrUpgrade(); }),
                                     "Castle_txtUpgrade");
        vd::Text* disabledCost = nullptr;
        // The empty handler makes a press on the grey button do nothing; the button is there to
        // show the price and the caption about coins.
        row->disableButton =
            caption(PriceButton(right->transform(), "Disabled", {0, 0}, {190, 66}, "ButtonGrey", &disabledCost, [] {}),
                    "Castle_txtNeedCoins");
        row->costMirrors = {upgradeCost, disabledCost};
        row->doneIcon = &Panel(r, "Done", {125, -5}, {76, 76}, "IconCheck")->gameObject();
        Label(row->doneIcon->transform(), "Text", {0, -50}, {180, 30}, 24, "Castle_txtDone");
        popup->castles.push_back(row);
    }
    return popup;
}

// -------------------------------------------------------- world-choice screen

Popup* MakeWorldCollect(vd::Transform& parent) {
    vd::Transform* c = nullptr;
    auto* popup = Root<WorldCollectPopup>(parent, "WorldCollectPopup", c);
    Framed(*c, {520, 900}, "WorldCollect_txtTitle", popup);
    popup->content = &vd::GameObject::Create("Content", c)->transform();
    // Runs when the popup asks for a card, so it captures nothing from this maker and reads the
    // catalogue at that time. The index is a position in Universe->Worlds. Cards are 126 high and
    // 134 apart, which leaves 8 units between them.
    popup->worldCollect = [](vd::Transform& content, int i) -> WorldCollect* {
        const float y = 320 - i * 134.0f;
        vd::Image* card = Panel(content, "World" + std::to_string(i), {0, y}, {460, 126}, "");
        WorldCollect* row = card->gameObject().AddComponent<WorldCollect>();
        row->background = card;
        const auto* u = ResourcesController::Universe;
        const WorldResources* w =
            u && i < static_cast<int>(u->Worlds.size()) ? &u->Worlds[static_cast<size_t>(i)] : nullptr;
        // The name follows the type of the world at this position, not the position itself, so the
        // catalogue may list its worlds in another order than the enum. An index past the end
        // gives a card without a name.
        Label(card->transform(), "Name", {-120, 30}, {200, 50}, 34,
              w ? std::string("World_txt") + WorldName(w->WorldType) : "");
        vd::Image* here = Panel(card->transform(), "Here", {130, 44}, {170, 34}, "", {0.2f, 0.55f, 0.2f, 0.9f});
        here->raycastTarget = false;
        Label(here->transform(), "Text", {0, 0}, {166, 30}, 20, "WorldCollect_txtHere");
        row->currentMark = &here->gameObject();
        row->visitButton =
            &Button(card->transform(), "Visit", {-120, -28}, {170, 60}, "ButtonGreen", "WorldCollect_txtVisit", [row] {
                 row->OnClickVisitButton();
             })->gameObject();
        // The badge is a child of the visit button, so it disappears with the button when the
        // world cannot be visited.
        row->noti = &Panel(row->visitButton->transform(), "Noti", {78, 24}, {34, 34}, "Badge")->gameObject();
        row->lockButton = &Panel(card->transform(), "Lock", {-190, -28}, {56, 56}, "IconLock")->gameObject();
        row->level = Label(card->transform(), "Level", {-100, -28}, {160, 44}, 28, "WorldCollect_txtLevel");
        return row;
    };
    return popup;
}

}  // namespace

namespace MetaFigures {
// Makes a figure that dresses itself: CurrentSkin puts on the worn skin and follows its changes,
// and for the hero it passes the skin through SubjectSkinChange to FeatureHeadSkin. The caller has
// nothing to update afterwards.
vd::ActorLook* WornFigure(vd::Transform& parent, const std::string& name, vd::Vec2 feet, vd::Vec2 size,
                          EUnitType character) {
    vd::GameObject* o = vd::GameObject::Create(name, &parent);
    o->transform().SetLocalPosition({feet.x, feet.y, 0});
    auto* look = o->AddComponent<vd::ActorLook>();
    look->sprite = character == EUnitType::Princess ? "Princess" : "Hero";
    look->size = size;
    look->Play(character == EUnitType::Princess ? "idle" : "Idle", true);
    // FeatureHeadSkin and CurrentSkin look up the look and the subject on this object, so those
    // two are added before them.
    o->AddComponent<SubjectSkinChange>();
    o->AddComponent<FeatureHeadSkin>();
    // The type has to be set before CurrentSkin::Start runs, since Start chooses by it which
    // change notice to listen to.
    o->AddComponent<CurrentSkin>()->characterType = character;
    return look;
}
}  // namespace MetaFigures

namespace {

// --------------------------------------------------------------- skins screen

// A figure dressed by hand (skin previews), with its ornament observer.
vd::ActorLook* PreviewFigure(vd::Transform& parent, const std::string& name, vd::Vec2 feet, vd::Vec2 size,
                             EUnitType character, SubjectSkinChange** subject) {
    // Unlike WornFigure this adds no CurrentSkin, so the figure does not change when the player
    // wears another skin. The caller dresses it through the returned look and sends the skin to
    // the subject it receives for the ornament.
    vd::GameObject* o = vd::GameObject::Create(name, &parent);
    o->transform().SetLocalPosition({feet.x, feet.y, 0});
    auto* look = o->AddComponent<vd::ActorLook>();
    look->sprite = character == EUnitType::Princess ? "Princess" : "Hero";
    look->size = size;
    look->Play("Idle", true);
    *subject = o->AddComponent<SubjectSkinChange>();
    auto* head = o->AddComponent<FeatureHeadSkin>();
    // Both links are given by hand; FeatureHeadSkin::OnEnable looks up just those that are still
    // null.
    head->provider = *subject;
    head->figure = look;
    return look;
}

vd::GameObject* SourceButton(vd::Transform& parent, const char* name, const char* sprite, const char* term,
                             std::function<void()> click) {
    return &Button(parent, name, {0, -54}, {140, 46}, sprite, term, std::move(click))->gameObject();
}

template <typename T>
Popup* MakeSkins(vd::Transform& parent, const char* rootName, EUnitType type) {
    vd::Transform* c = nullptr;
    auto* popup = Root<T>(parent, rootName, c);
    popup->eUnitType = type;
    Framed(*c, {530, 900}, type == EUnitType::Princess ? "Skin_txtTitlePrincess" : "Skin_txtTitle", popup);
    // The preview, under the coin counter.
    Panel(*c, "Stage", {0, 228}, {220, 172}, "", {1, 0.95f, 0.8f, 1})->raycastTarget = false;
    Coins(*c, {-140, 345});
    popup->character = PreviewFigure(*c, "Character", {0, 172}, {112, 140}, type, &popup->subjectSkinChange);
    popup->characterName = DarkLabel(*c, "SkinName", {0, 158}, {250, 28}, 22, {});
    ButtonAd::VideoButton(*c, "FreeCoins", {-180, 240}, {160, 80}, "Skin_txtFreeCoins",
                          [popup] { popup->OnClickAdsButton(); });
    if (type == EUnitType::Hero) {
        ButtonCustom* princess = Button(*c, "BtnPrincess", {190, 250}, {110, 110}, "ButtonRound", "",
                                        [popup] { popup->ShowPrincessPopup(); });
        vd::GameObject* f = vd::GameObject::Create("Princess", &princess->transform());
        f->transform().SetLocalPosition({0, -46, 0});
        auto* look = f->AddComponent<vd::ActorLook>();
        look->sprite = "Princess";
        look->size = {70, 92};
        f->AddComponent<CurrentSkin>()->characterType = EUnitType::Princess;
        Label(princess->transform(), "Text", {0, -76}, {160, 30}, 22, "Skin_txtPrincess");
    }
    popup->content = &vd::GameObject::Create("Content", c)->transform();
    popup->content->SetLocalPosition({0, 50, 0});
    popup->rowsPerPage = 3;
    popup->skinRow = [popup](vd::Transform& content, int index) -> SkinRow* {
        vd::GameObject* o = vd::GameObject::Create("Row" + std::to_string(index), &content);
        o->transform().SetLocalPosition({0, -(index % 3) * 156.0f, 0});
        SkinRow* row = o->AddComponent<SkinRow>();
        row->skinItem = [popup](vd::Transform& r, int column) -> SkinItem* {
            vd::Image* bg = Panel(r, "Item" + std::to_string(column), {-160 + column * 160.0f, 0}, {150, 150}, "",
                                  {1, 0.97f, 0.9f, 1});
            SkinItem* item = bg->gameObject().AddComponent<SkinItem>();
            bg->gameObject().AddComponent<ButtonCustom>()->onClick = [item] { item->OnClick(); };
            vd::Transform& t = bg->transform();
            item->dockActive = &Panel(t, "Dock", {0, 0}, {150, 150}, "", {1, 0.8f, 0.1f, 0.55f})->gameObject();
            item->figure = PreviewFigure(t, "Figure", {0, -30}, {76, 88}, popup->eUnitType, &item->figureSubject);
            item->nameText = DarkLabel(t, "Name", {0, 62}, {146, 24}, 17, {});
            item->buttonBuy = &PriceButton(t, "Buy", {0, -54}, {140, 46}, "ButtonGreen", &item->cost, [item] {
                                   item->OnClickButtonBuy();
                               })->gameObject();
            item->buttonDisableBuy =
                &PriceButton(t, "BuyDisabled", {0, -54}, {140, 46}, "ButtonGrey", &item->costDisable, [item] {
                     item->OnClickButtonDisabledBuy();
                 })->gameObject();
            item->buttonAds = &ButtonAd::VideoButton(t, "Ads", {0, -54}, {140, 46}, "Skin_txtFree", [item] {
                                   item->OnClickButtonAds();
                               })->gameObject();
            item->buttonFacebook =
                SourceButton(t, "Facebook", "ButtonBlue", "Skin_txtFree", [item] { item->OnClickFacebookButton(); });
            item->buttonDailyReward =
                SourceButton(t, "Daily", "ButtonBlue", "Skin_txtDaily", [item] { item->OnClickButtonDailyReward(); });
            item->buttonAchievement = SourceButton(t, "Achievement", "ButtonBlue", "Skin_txtAchievement",
                                                   [item] { item->OnClickButtonAchievement(); });
            item->buttonGiftcode = SourceButton(t, "Giftcode", "ButtonBlue", "Skin_txtGiftcode",
                                                [item] { item->OnClickButtonGiftcode(); });
            item->buttonRescueParty = SourceButton(t, "RescueParty", "ButtonRed", "Skin_txtEvent",
                                                   [item] { item->OnClickButtonRescurParty(); });
            item->buttonTG =
                SourceButton(t, "TG", "ButtonOrange", "Skin_txtEvent", [item] { item->OnClickButtonTG(); });
            item->buttonTGLuckySpin = SourceButton(t, "TGLuckySpin", "ButtonOrange", "Skin_txtSpin",
                                                   [item] { item->OnClickButtonTGLuckySpin(); });
            vd::Text* used = Label(t, "Used", {0, -54}, {140, 40}, 24, "Skin_txtUsed");
            used->color = {0.45f, 0.9f, 0.3f, 1};
            item->usedLabel = &used->gameObject();
            item->fx = &Panel(t, "Fx", {0, 0}, {150, 150}, "", {1, 1, 1, 0.3f})->gameObject();
            return item;
        };
        return row;
    };
    PageArrows(
        *c, -372, [popup] { popup->PreviousPage(); }, [popup] { popup->NextPage(); });
    popup->pageText = DarkLabel(*c, "Page", {0, -372}, {200, 50}, 30, {});
    return popup;
}

// ------------------------------------------------------------ monster library

// The page object of the library grid that holds page `page`, made on first use.
vd::Transform& LibraryPage(vd::Transform& content, int page) {
    const std::string name = "Page" + std::to_string(page);
    if (vd::Transform* found = content.Find(name)) return *found;
    vd::GameObject* o = vd::GameObject::Create(name, &content);
    o->transform().SetLocalPosition({page * LibraryPopup::kPageWidth, 0, 0});
    return o->transform();
}

Popup* MakeLibrary(vd::Transform& parent) {
    vd::Transform* c = nullptr;
    auto* popup = Root<LibraryPopup>(parent, "LibraryPopup", c);
    Framed(*c, {530, 900}, "Library_txtTitle", popup);
    Panel(*c, "Showcase", {0, 250}, {470, 260}, "", {1, 0.95f, 0.8f, 1})->raycastTarget = false;
    // The catalogue places a monster from the showcase's left part (its default offset is (-175, 200)).
    vd::GameObject* holder = vd::GameObject::Create("Holder", c);
    holder->transform().SetLocalPosition({60, -60, 0});
    vd::GameObject* fig = vd::GameObject::Create("Monster", &holder->transform());
    popup->skeletonGraphic = fig->AddComponent<vd::ActorLook>();
    popup->skeletonGraphic->size = {110, 120};
    popup->image = Panel(*c, "Image", {-115, 250}, {190, 190}, "");
    popup->name = Label(*c, "Name", {105, 335}, {240, 50}, 34, {});
    popup->description = DarkLabel(*c, "Description", {105, 240}, {240, 150}, 19, {});
    popup->descriptionWidth = 21;
    // The grid, a page of four rows at a time: the arrows slide the pages along.
    vd::GameObject* viewport = vd::GameObject::Create("Viewport", c);
    auto* viewRect = viewport->AddComponent<vd::RectTransform>();
    viewRect->sizeDelta = {LibraryPopup::kPageWidth, 360};
    vd::GameObject* content = vd::GameObject::Create("Content", &viewport->transform());
    popup->contentRect = content->AddComponent<vd::RectTransform>();
    popup->content = &content->transform();
    auto* pages = viewport->AddComponent<SlideShow>();
    pages->viewport = viewRect;
    pages->content = popup->contentRect;
    pages->duration = 0.35f;
    popup->pages = pages;
    const auto [prev, next] = PageArrows(
        *c, -330, [pages] { pages->OnClickPrevious(); }, [pages] { pages->OnClickNext(); });
    pages->previousButton = &prev->gameObject();
    pages->nextButton = &next->gameObject();
    popup->libraryItem = [popup](vd::Transform& content, int i) -> LibraryItem* {
        const LibraryGridSpot spot = LibraryGridSpot::Of(i);
        vd::Image* bg = Panel(LibraryPage(content, spot.page), "Item" + std::to_string(i), spot.at, {76, 84}, "",
                              {1, 0.97f, 0.9f, 1});
        LibraryItem* item = bg->gameObject().AddComponent<LibraryItem>();
        bg->gameObject().AddComponent<ButtonCustom>()->onClick = [item] { item->OnClick(); };
        vd::Transform& t = bg->transform();
        item->active = &Panel(t, "Active", {0, 0}, {76, 84}, "", {1, 0.8f, 0.1f, 0.6f})->gameObject();
        item->avatar = Panel(t, "Avatar", {0, 8}, {64, 56}, "");
        item->avatar->preserveAspect = true;
        item->avatar->raycastTarget = false;
        item->text = DarkLabel(t, "Level", {0, -30}, {76, 22}, 17, {});
        item->locked = &Panel(t, "Locked", {22, 26}, {30, 30}, "IconLock")->gameObject();
        (void)popup;
        return item;
    };
    popup->libraryItemComingSoon = [](vd::Transform& content) {
        const int n =
            ResourcesController::Library ? static_cast<int>(ResourcesController::Library->LibraryDatas.size()) : 0;
        const LibraryGridSpot spot = LibraryGridSpot::Of(n);
        vd::Image* bg =
            Panel(LibraryPage(content, spot.page), "ComingSoon", spot.at, {76, 84}, "", {0.85f, 0.8f, 0.75f, 1});
        vd::Text* soon = DarkLabel(bg->transform(), "Text", {0, 0}, {72, 70}, 15, {});
        soon->text = WrapWords(vd::Localization::GetTerm("Library_txtComingSoon"), 6);
    };
    return popup;
}

Popup* MakeLibraryInfo(vd::Transform& parent) {
    vd::Transform* c = nullptr;
    auto* popup = Root<LibraryItemInfoPopup>(parent, "LibraryItemInfoPopup", c);
    Framed(*c, {440, 480}, "LibraryInfo_txtTitle", popup);
    vd::GameObject* holder = vd::GameObject::Create("Holder", c);
    holder->transform().SetLocalPosition({0, -40, 0});
    vd::GameObject* fig = vd::GameObject::Create("Monster", &holder->transform());
    popup->skeletonGraphic = fig->AddComponent<vd::ActorLook>();
    popup->skeletonGraphic->size = {110, 110};
    // Figure and picture both get the dark tint, because ShowMonster shows one or the other. It
    // does not touch their colours, so setting the tint once is enough.
    popup->skeletonGraphic->color = {0.15f, 0.12f, 0.2f, 1};  // not met yet: a silhouette
    popup->image = Panel(*c, "Image", {0, 50}, {170, 170}, "");
    popup->image->color = {0.15f, 0.12f, 0.2f, 1};
    popup->name = Label(*c, "Name", {0, 150}, {360, 50}, 36, {});
    vd::Text* level = DarkLabel(*c, "LevelUnlock", {0, -130}, {380, 60}, 28, "LibraryInfo_txtUnlock");
    // The popup keeps the localisation label, not the text, because BeforeShow puts the level into
    // the term's VALUE parameter.
    popup->levelUnlock = level->gameObject().GetComponent<vd::LocalizationLabel>();
    Button(*c, "Ok", {0, -195}, {200, 72}, "ButtonGreen", "LibraryInfo_txtOk", [popup] { popup->Close(); });
    return popup;
}

// ----------------------------------------------------------------------- shop

Popup* MakeShop(vd::Transform& parent) {
    vd::Transform* c = nullptr;
    auto* popup = Root<ShopPopup>(parent, "ShopPopup", c);
    Framed(*c, {460, 520}, "Shop_txtTitle", popup);
    Panel(*c, "Chest", {0, 90}, {170, 170}, "IconChest")->raycastTarget = false;
    // Reads the popup's constant, so the amount shown changes with it.
    Label(*c, "Amount", {-20, -30}, {220, 70}, 54, {}, "+" + std::to_string(ShopPopup::kCoinsPerVideo));
    Panel(*c, "Coin", {110, -30}, {56, 56}, "IconCoin")->raycastTarget = false;
    DarkLabel(*c, "Hint", {0, -95}, {380, 50}, 24, "Shop_txtHint");
    ButtonAd::VideoButton(*c, "MoreCoins", {0, -175}, {300, 90}, "Shop_txtMoreCoins",
                          [popup] { popup->OnClickMoreCoins(); });
    return popup;
}

}  // namespace

namespace {
// Stores an opener for T under the name the skins screen looks up.
template <typename T>
void OpensFromSkins(const std::string& name, ShowAction action) {
    // The reference matters: [] makes an empty entry for a new name, and the assignment below must
    // land in the map. An opener already there is kept, so an earlier registration wins and a
    // second run changes nothing.
    auto& opener = SkinPopup::OpenSource[name];
    if (!opener)
        opener = [action] {
            if (PopupController* popups = PopupController::Instance()) popups->Show<T>({}, action);
        };
}
}  // namespace

// Fills the skins screen's openers and the season test, then hands the makers to the catalogue. No
// screen is built here; the widgets come into being when a maker is called with its parent.
void RegisterMetaPopups() {
    // The skins screen's feature buttons open the windows that grant those skins.
    OpensFromSkins<DailyRewardPopup>("DailyRewardPopup", ShowAction::DoNothing);
    OpensFromSkins<RescuePartyPopup>("RescuePartyPopup", ShowAction::DoNothing);
    OpensFromSkins<DailyRewardPopupEvent>("DailyRewardPopupEvent", ShowAction::DismissCurrent);
    OpensFromSkins<GiftcodePopup>("GiftcodePopup", ShowAction::DoNothing);
    // A lucky-spin skin's entry opens the Thanksgiving wheel over it.
    OpensFromSkins<TGLuckySpinPopup>("TGLuckySpinPopup", ShowAction::DoNothing);
    // An achievement skin's entry opens the quests window on its trophies tab (any data selects it).
    if (auto& trophies = SkinPopup::OpenSource["AchievementDailyQuestPopup"]; !trophies)
        trophies = [] {
            if (PopupController* popups = PopupController::Instance())
                popups->Show<AchievementDailyQuestPopup>(true, ShowAction::DoNothing);
        };
    // Set when no test has been installed yet, so an earlier one stays. It asks TGDatas on each
    // call instead of storing the answer, so a season that starts or ends while the game runs is
    // noticed.
    if (!Wardrobe::IsInTG) Wardrobe::IsInTG = [] { return TGDatas::IsInTG(); };
    PopupCatalog::Add(MakeWorld);
    PopupCatalog::Add(MakeCastles);
    PopupCatalog::Add(MakeWorldCollect);
    // MakeSkins needs a name and a character besides the parent, so a small lambda supplies them
    // and leaves the one-parameter form the other makers have.
    PopupCatalog::Add([](vd::Transform& p) { return MakeSkins<SkinPopup>(p, "SkinPopup", EUnitType::Hero); });
    PopupCatalog::Add(
        [](vd::Transform& p) { return MakeSkins<SkinPrincessPopup>(p, "SkinPrincessPopup", EUnitType::Princess); });
    PopupCatalog::Add(MakeLibrary);
    PopupCatalog::Add(MakeLibraryInfo);
    PopupCatalog::Add(MakeShop);
}
