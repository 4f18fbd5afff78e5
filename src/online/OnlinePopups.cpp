// The online windows, built in code, and their registration.
#include "online/OnlinePopups.h"

#include "online/BackupPopup.h"
#include "online/LeaderboardLoginPopup.h"
#include "online/RankPopups.h"
#include "platform/BackendService.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Reachability.h"
#include "ui/PopupCatalog.h"
#include "ui/PopupController.h"
#include "ui/PopupLayout.h"
#include "ui/TurnAroundAnimation.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

namespace {

const vd::Color kInk{0.30f, 0.18f, 0.10f, 1};      // dark text on the parchment frame
const vd::Color kWarning{0.85f, 0.15f, 0.10f, 1};  // the log-in window's warning

// A text without outline, for body text on the parchment.
vd::Text* Body(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, float fontSize,
               const std::string& term, const std::string& text = {}) {
    vd::Text* t = Label(parent, name, at, size, fontSize, term, text);
    t->color = kInk;
    t->outlineWidth = 0;
    return t;
}

// What MakeFrame hands back: root carries the backdrop and the popup component, while container is
// the parent for the window's widgets, so that they scale along with the panel.
struct Frame {
    vd::GameObject* root = nullptr;
    vd::Transform* container = nullptr;
};

// A dimmed backdrop, the panel the show animation scales, the frame, its title ribbon and a close button.
template <typename T>
Frame MakeFrame(vd::Transform& parent, const char* name, vd::Vec2 size, const std::string& titleTerm, T*& popup,
                bool closeButton = true) {
    Frame f;
    f.root = vd::GameObject::Create(name, &parent);
    f.root->AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution;
    f.root->transform().SetAnchors({0, 0}, {1, 1});  // over the whole screen, whatever its shape
    f.root->AddComponent<vd::Image>()->color = {0, 0, 0, 0.6f};
    popup = f.root->AddComponent<T>();
    vd::GameObject* container = vd::GameObject::Create("Container", &f.root->transform());
    container->transform().SetAnchors({0, 0}, {1, 1});  // its pieces may keep to the screen's edges
    f.container = &container->transform();
    popup->container = f.container;
    Panel(*f.container, "Frame", {0, 0}, size, "PopupFrame");
    if (!titleTerm.empty()) {
        vd::Image* ribbon = Panel(*f.container, "Ribbon", {0, size.y / 2 - 10}, {440, 110}, "PopupRibbon");
        Label(ribbon->transform(), "Title", {0, 8}, {PopupLayout::TitleWidth(size.x), 76}, 40, titleTerm);
    }
    if (closeButton) {
        Popup* p = popup;
        PopupLayout::CloseButton(*f.container, size, [p] { p->Close(); });
    }
    return f;
}

// A node without size or picture. Its children are placed relative to its centre and can be moved,
// shown or hidden together through it.
vd::GameObject* Group(vd::Transform& parent, const std::string& name) {
    vd::GameObject* g = vd::GameObject::Create(name, &parent);
    g->AddComponent<vd::RectTransform>()->sizeDelta = {0, 0};
    return g;
}

// The country's badge: a tile that shows the country's flag (its label holds the code only
// when there is no flag to show).
vd::Text* FlagBadge(vd::Transform& parent, vd::Vec2 at) {
    // The label is returned rather than the tile, because the code text is the part that changes
    // afterwards. The tile remains reachable as the label's parent.
    vd::Image* tile = Panel(parent, "Flag", at, {50, 34}, "", {0.2f, 0.35f, 0.7f, 1});
    vd::Text* code = Label(tile->transform(), "Code", {0, 0}, {50, 34}, 22, {});
    code->outlineWidth = 0;
    return code;
}

// Builds a row with every variant of its look at once. The five backgrounds share one place and so
// do the medals and the rank number, and the item gets a pointer to each, so a row can be reused
// for another rank without building anything.
LeaderboardItem* MakeRow(vd::Transform& parent, int k, float y) {
    vd::GameObject* o = Group(parent, "Row" + std::to_string(k));
    o->transform().SetLocalPosition({0, y, 0});
    auto* item = o->AddComponent<LeaderboardItem>();
    const vd::Vec2 size{450, 50};
    // Backgrounds and medals are kept as game objects, since they are switched as a whole. The
    // number, badge, name and level are kept as texts, since their content changes.
    item->backgroundNormal =
        &Panel(o->transform(), "Normal", {0, 0}, size, "", {0.55f, 0.36f, 0.2f, 0.18f})->gameObject();
    item->backgroundCurrent =
        &Panel(o->transform(), "Current", {0, 0}, size, "", {0.3f, 0.75f, 0.35f, 0.55f})->gameObject();
    item->backgroundRank1 =
        &Panel(o->transform(), "Rank1Bg", {0, 0}, size, "", {1.0f, 0.8f, 0.2f, 0.45f})->gameObject();
    item->backgroundRank2 =
        &Panel(o->transform(), "Rank2Bg", {0, 0}, size, "", {0.8f, 0.82f, 0.88f, 0.55f})->gameObject();
    item->backgroundRank3 =
        &Panel(o->transform(), "Rank3Bg", {0, 0}, size, "", {0.85f, 0.55f, 0.3f, 0.45f})->gameObject();
    item->rank1 = &Label(o->transform(), "Rank1", {-192, 0}, {56, 48}, 34, {}, "\U0001F947")->gameObject();
    item->rank2 = &Label(o->transform(), "Rank2", {-192, 0}, {56, 48}, 34, {}, "\U0001F948")->gameObject();
    item->rank3 = &Label(o->transform(), "Rank3", {-192, 0}, {56, 48}, 34, {}, "\U0001F949")->gameObject();
    item->index = Body(o->transform(), "Index", {-192, 0}, {64, 48}, 26, {});
    item->flag = FlagBadge(o->transform(), {-135, 0});
    item->name = Body(o->transform(), "Name", {15, 0}, {240, 48}, 26, {});
    // With left alignment the names begin at 15 - 120 = -105, just right of the badge, which ends
    // at -135 + 25 = -110.
    item->name->alignment = vd::TextAlign::Left;
    item->level = Body(o->transform(), "Level", {185, 0}, {90, 48}, 28, {});
    return item;
}

// The body shared by the three ranking windows; `tabs` adds the world and country tabs.
template <typename T>
Popup* MakeRankPopup(vd::Transform& parent, const char* name, const char* titleTerm, const char* numberTerm,
                     bool tabs) {
    T* popup = nullptr;
    Frame f = MakeFrame(parent, name, {500, 900}, titleTerm, popup);
    vd::Transform& c = *f.container;
    popup->bg1 = Group(c, "Online");
    popup->bg2 = Group(c, "Offline");
    vd::Transform& on = popup->bg1->transform();
    if constexpr (std::is_same_v<T, LeaderboardPopup>) {
        if (tabs) {
            ButtonCustom* world = Button(on, "WorldTab", {-110, 335}, {210, 66}, "ButtonOrange", "Leaderboard_txtWorld",
                                         [popup] { popup->OnClickWorldTab(); });
            ButtonCustom* country = Button(on, "CountryTab", {110, 335}, {210, 66}, "ButtonGrey",
                                           "Leaderboard_txtCountry", [popup] { popup->OnClickCountryTab(); });
            popup->worldTab = world->gameObject().AddComponent<LeaderboardTab>();
            popup->worldTab->image = world->gameObject().GetComponent<vd::Image>();
            popup->countryTab = country->gameObject().AddComponent<LeaderboardTab>();
            popup->countryTab->image = country->gameObject().GetComponent<vd::Image>();
        }
    }
    popup->name = Body(on, "Name", {0, 272}, {420, 44}, 32, {});
    popup->rank = Body(on, "Rank", {0, 232}, {420, 38}, 26, {});
    popup->loading = &Body(on, "Loading", {0, 0}, {400, 60}, 34, "Leaderboard_txtLoading")->gameObject();
    // A busy ring under the word while the rows are on their way.
    vd::Image* spinner = Panel(popup->loading->transform(), "Spinner", {0, -70}, {64, 64}, "Spinner");
    spinner->raycastTarget = false;
    spinner->gameObject().AddComponent<TurnAroundAnimation>();
    popup->content = Group(on, "Content");
    vd::Transform& list = popup->content->transform();
    Body(list, "NumberHeader", {185, 196}, {120, 30}, 20, numberTerm);
    for (int k = 0; k < 10; ++k) popup->items.push_back(MakeRow(list, k, 165 - 54.0f * k));
    popup->previousButton =
        &Button(list, "Previous", {-120, -385}, {190, 72}, "ButtonBlue", "Leaderboard_txtPrevious", [popup] {
             popup->OnClickPreviousButton();
         })->gameObject();
    popup->nextButton = &Button(list, "Next", {120, -385}, {190, 72}, "ButtonBlue", "Leaderboard_txtNext", [popup] {
                             popup->OnClickNextButton();
                         })->gameObject();
    Label(popup->bg2->transform(), "Icon", {0, 90}, {140, 120}, 90, {}, "\U0001F4E1");
    popup->bg2Message = Body(popup->bg2->transform(), "Message", {0, -30}, {420, 110}, 30, {});
    popup->bg2->SetActive(false);
    return popup;
}

// Wraps the template in a plain function that takes a parent and returns a Popup, the form in
// which the builders are registered below.
Popup* MakeLeaderboard(vd::Transform& parent) {
    return MakeRankPopup<LeaderboardPopup>(parent, "LeaderboardPopup", "Leaderboard_txtTitle", "Leaderboard_txtLevel",
                                           true);
}
Popup* MakeRescueParty(vd::Transform& parent) {
    return MakeRankPopup<LeaderboardRescuePartyPopup>(
        parent, "LeaderboardRescuePartyPopup", "Leaderboard_txtRescuePartyTitle", "Leaderboard_txtMedals", false);
}
Popup* MakeTGRank(vd::Transform& parent) {
    return MakeRankPopup<TGRankPopup>(parent, "TGRankPopup", "Leaderboard_txtTGTitle", "Leaderboard_txtTurkeys", false);
}

LeaderboardCountryItem* CountryEntry(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size,
                                     LeaderboardLoginPopup* popup, bool isCurrent) {
    ButtonCustom* b = Button(parent, name, at, size, "", "", {});
    b->gameObject().GetComponent<vd::Image>()->color =
        isCurrent ? vd::Color{1, 1, 1, 0.9f} : vd::Color{0.55f, 0.36f, 0.2f, 0.16f};
    auto* item = b->gameObject().AddComponent<LeaderboardCountryItem>();
    item->leaderboardLoginPopup = popup;
    item->flag = FlagBadge(b->transform(), {-size.x / 2 + 34, 0});
    item->countryName = Body(b->transform(), "Name", {30, 0}, {size.x - 100, size.y}, size.y * 0.48f, {});
    item->countryName->alignment = vd::TextAlign::Left;
    if (isCurrent) {
        // Its taller letters and the arrow leave room for fewer of them.
        item->nameFits = 14;
        item->smallestName = 0.4f;
        Body(b->transform(), "Open", {size.x / 2 - 26, 0}, {40, size.y}, 26, {}, "\u25BC");
        b->onClick = [popup] { popup->ToggleCountryBox(); };
    } else {
        b->onClick = [item] { item->OnClick(); };
    }
    return item;
}

Popup* MakeLogin(vd::Transform& parent) {
    LeaderboardLoginPopup* popup = nullptr;
    Frame f = MakeFrame(parent, "LeaderboardLoginPopup", {500, 700}, "Leaderboard_txtJoinTitle", popup);
    vd::Transform& c = *f.container;
    Body(c, "Prompt", {0, 250}, {440, 44}, 28, "Leaderboard_txtEnterName");
    vd::Image* box = Panel(c, "NameBox", {0, 190}, {420, 70}, "", {0.2f, 0.12f, 0.06f, 0.85f});
    popup->inputName = box->gameObject().AddComponent<vd::InputField>();
    popup->inputName->textComponent = Label(box->transform(), "Text", {0, 0}, {400, 64}, 34, {});
    popup->inputName->placeholder = vd::Localization::GetTerm("Leaderboard_txtNamePlaceholder");
    // Equals the upper limit of the name check, so a longer name cannot be typed in the first
    // place.
    popup->inputName->characterLimit = 20;
    // Submitting the field takes the same path as the OK button, including the name check.
    popup->inputName->onSubmit = [popup] { popup->OnClickOKButton(); };
    Body(c, "CountryLabel", {0, 122}, {440, 40}, 26, "Leaderboard_txtChooseCountry");
    popup->countryItemCurrent = CountryEntry(c, "CountryCurrent", {0, 68}, {420, 64}, popup, true);
    popup->textWarning = Body(c, "Warning", {0, -25}, {440, 80}, 24, {});
    popup->textWarning->color = kWarning;
    popup->textWarning->gameObject().SetActive(false);
    Button(c, "Ok", {0, -150}, {260, 90}, "ButtonGreen", "Leaderboard_txtOk", [popup] { popup->OnClickOKButton(); });
    // Lies at the OK button's place and is 4 larger each way, so it covers the button completely
    // while a log-in runs. It and the connecting text are left active here; BeforeShow hides both.
    popup->btnDisable = &Panel(c, "OkDisabled", {0, -150}, {264, 94}, "ButtonGrey")->gameObject();
    popup->connecting = &Body(c, "Connecting", {0, -232}, {400, 50}, 28, "Leaderboard_txtConnecting")->gameObject();
    // The drop-down list of countries, over the lower half of the window.
    vd::Image* list = Panel(c, "CountryBox", {0, -158}, {460, 372}, "", {0.98f, 0.93f, 0.8f, 1});
    // The box reaches from 28 down to -344. It therefore covers the warning and the OK button but
    // ends below the chosen-country view, whose lower edge is at 36, so that view can still be
    // clicked to close the list.
    popup->countryBox = &list->gameObject();
    vd::Transform& l = list->transform();
    // The number of entries has to equal VisibleCountries, since scrolling moves by that amount:
    // fewer entries would skip countries, more would repeat them.
    for (int k = 0; k < LeaderboardLoginPopup::VisibleCountries; ++k)
        popup->countryItems.push_back(
            CountryEntry(l, "Country" + std::to_string(k), {-24, 160 - 42.0f * k}, {392, 40}, popup, false));
    // The argument counts pages, not entries: -1 goes back seven countries.
    ButtonCustom* up = Button(l, "Up", {205, 140}, {44, 76}, "ButtonBlue", "", [popup] { popup->ScrollCountries(-1); });
    Label(up->transform(), "Arrow", {0, 0}, {40, 50}, 26, {}, "\u25B2");
    ButtonCustom* down =
        Button(l, "Down", {205, -72}, {44, 76}, "ButtonBlue", "", [popup] { popup->ScrollCountries(1); });
    Label(down->transform(), "Arrow", {0, 0}, {40, 50}, 26, {}, "\u25BC");
    // Two rows of 13 letters, 34 apart: A is at x -204 in the upper row, N (i = 13) is at -204 in
    // the lower one, and Z (i = 25) ends it at 204.
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        const float x = -204 + 34.0f * (i % 13);
        const float y = i < 13 ? -128 : -164;
        // The letter is captured by value, so each button keeps its own, and it is a capital, as
        // JumpToLetter expects.
        ButtonCustom* b = Button(l, std::string("Letter") + letter, {x, y}, {32, 34}, "", "",
                                 [popup, letter] { popup->JumpToLetter(letter); });
        b->gameObject().GetComponent<vd::Image>()->color = {0.55f, 0.36f, 0.2f, 0.25f};
        Body(b->transform(), "Text", {0, 0}, {32, 34}, 22, {}, std::string(1, letter));
    }
    popup->countryBox->SetActive(false);
    return popup;
}

Popup* MakeBackup(vd::Transform& parent) {
    BackupPopup* popup = nullptr;
    Frame f = MakeFrame(parent, "BackupPopup", {500, 720}, "", popup, false);
    vd::Transform& c = *f.container;
    vd::Image* ribbon = Panel(c, "Ribbon", {0, 350}, {440, 110}, "PopupRibbon");
    popup->txtTitle = Label(ribbon->transform(), "Title", {0, 8}, {380, 76}, 40, {});
    popup->txtMessage = Body(c, "Message", {0, 200}, {440, 170}, 24, {});
    popup->txtTitleLeft = Body(c, "TitleLeft", {-95, 85}, {180, 44}, 26, {});
    popup->txtTitleRight = Body(c, "TitleRight", {125, 85}, {180, 44}, 26, {});
    Panel(c, "Divider", {15, -45}, {4, 260}, "", {0.55f, 0.36f, 0.2f, 0.5f});
    const char* icons[3] = {"IconLevel", "IconCoin", ""};
    vd::Text** lefts[3] = {&popup->txtLevelLeft, &popup->txtCoinLeft, &popup->txtTotalSkinLeft};
    vd::Text** rights[3] = {&popup->txtLevelRight, &popup->txtCoinRight, &popup->txtTotalSkinRight};
    vd::Text** arrows[3] = {&popup->arrowLevelRigth, &popup->arrowCoinRigth, &popup->arrowSkinRigth};
    // Each row: the two values, and under the right-hand one (the side that changes) its arrow
    // with the value it becomes.
    for (int r = 0; r < 3; ++r) {
        const float y = 35 - 85.0f * r;
        if (*icons[r]) Panel(c, "Icon" + std::to_string(r), {-205, y}, {48, 48}, icons[r]);
        else Label(c, "Icon" + std::to_string(r), {-205, y}, {56, 56}, 36, {}, "\U0001F451");
        *lefts[r] = Body(c, "Left" + std::to_string(r), {-95, y}, {170, 56}, 30, {});
        *rights[r] = Body(c, "Right" + std::to_string(r), {125, y + 10}, {190, 44}, 30, {});
        *arrows[r] = Label(c, "Arrow" + std::to_string(r), {125, y - 24}, {190, 26}, 21, {}, "\u25B2");
        (*arrows[r])->outlineWidth = 2;
    }
    popup->btnOk = &Button(c, "Ok", {-105, -250}, {190, 86}, "ButtonGreen", "Backup_txtOk", [popup] {
                        popup->OnOkButtonPressed();
                    })->gameObject();
    popup->btnClose = &Button(c, "Cancel", {105, -250}, {190, 86}, "ButtonRed", "Backup_txtCancel", [popup] {
                           popup->OnCloseButtonPressed();
                       })->gameObject();
    return popup;
}

// The window gets no button, so closing it is left to the code that opened it.
Popup* MakeNetwork(vd::Transform& parent) {
    LeaderboardNetwork* popup = nullptr;
    Frame f = MakeFrame(parent, "LeaderboardNetwork", {440, 280}, "", popup, false);
    Label(*f.container, "Icon", {0, 50}, {100, 80}, 56, {}, "\u23F3");
    popup->text = Body(*f.container, "Text", {0, -45}, {400, 90}, 30, {});
    return popup;
}

Popup* MakeNotice(vd::Transform& parent) {
    OnlineNoticePopup* popup = nullptr;
    Frame f = MakeFrame(parent, "OnlineNoticePopup", {460, 400}, "", popup, false);
    popup->text = Body(*f.container, "Text", {0, 50}, {410, 220}, 28, {});
    Button(*f.container, "Ok", {0, -120}, {220, 84}, "ButtonGreen", "Backup_txtOk", [popup] { popup->Close(); });
    return popup;
}

}  // namespace

// The state is read once per showing. A connection lost or regained while the window is open does
// not change its text.
void LeaderboardNetwork::BeforeShow() {
    if (!text) return;
    // Either condition is enough: the back end may be offline although the device has a network.
    const bool none =
        vd::BackendService::Offline() || vd::Reachability::Current() == vd::NetworkReachability::NotReachable;
    text->text = vd::Localization::GetTerm(none ? "Leaderboard_txtNetwork" : "Leaderboard_txtConnecting");
}

void OnlineNoticePopup::BeforeShow() {
    if (!text) return;
    // The type has to be exactly std::string. With other data, or none, the label keeps its former
    // text.
    if (const std::string* message = std::any_cast<std::string>(&data)) text->text = *message;
}

void OnlineNoticePopup::Tell(const std::string& message) {
    // Wraps a std::string, the type BeforeShow looks for; a char pointer would not match. Without
    // a popup controller the message is dropped.
    if (PopupController* popups = PopupController::Instance())
        popups->Show<OnlineNoticePopup>(std::any(message), ShowAction::DoNothing);
}

// Passes on the builder functions only. No parent is given, so no window is built at this point.
void RegisterOnlinePopups() {
    PopupCatalog::Add(MakeLeaderboard);
    PopupCatalog::Add(MakeRescueParty);
    PopupCatalog::Add(MakeTGRank);
    PopupCatalog::Add(MakeLogin);
    PopupCatalog::Add(MakeBackup);
    PopupCatalog::Add(MakeNetwork);
    PopupCatalog::Add(MakeNotice);
}
