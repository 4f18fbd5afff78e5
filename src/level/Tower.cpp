#include "level/Tower.h"

#include <algorithm>

#include "data/TowerLookResources.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Unit.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

void Tower::Awake() {
    vd::Transform& t = transform();
    auto image = [&](const char* name, vd::Image*& field) {
        if (!field)
            if (vd::Transform* c = t.Find(name)) field = c->gameObject().GetComponent<vd::Image>();
    };
    auto object = [&](const char* name, vd::GameObject*& field) {
        if (!field)
            if (vd::Transform* c = t.Find(name)) field = &c->gameObject();
    };
    image("Tower", tower);
    image("HomeLook", homeTower);
    image("HomeFlag", homeTowerFlag);
    image("Roof", roof);
    image("HomeRoof", homeRoof);
    // The home look is the same in every season unless a tower brings its own.
    for (vd::Image** look : {&HomeTowerJapan, &HomeTowerSea, &HomeTowerHalloween})
        if (!*look) *look = homeTower;
    if (lookFlags.empty())
        for (const TowerLook& row : TowerLookResources::Current().Looks)
            if (vd::Transform* c = t.Find(row.Flag)) lookFlags.push_back(&c->gameObject());
    object("Flag", flag);
    object("Smoke", smoke);
    object("Explosion", explosion);
    slots = gameObject().GetComponentsInChildren<RoomTower>();
    Relayout();
}

namespace {
// The home look of a room: its "Slot1" picture over the plain back.
void ShowHomeLook(RoomTower& room) {
    // Sets the picture to full white at once, for rooms that join a tower already in its home
    // look; ChangeToHomeTower fades the same picture in instead.
    if (vd::Transform* slot1 = room.transform().Find("Slot1"))
        if (auto* img = slot1->gameObject().GetComponent<vd::Image>()) img->color = vd::Color::White();
}
}  // namespace

// Any alpha above zero counts, so the answer is already true while the home picture is still
// fading in.
bool Tower::WearsHomeLook() const { return homeTower && homeTower->color.a > 0; }

void Tower::Start() {
    slots = gameObject().GetComponentsInChildren<RoomTower>();
    if (WearsHomeLook())
        for (RoomTower* room : slots) ShowHomeLook(*room);
    Relayout();
    if (IsVisitTower()) {
        auto s1 = MakeSequence();
        s1->AppendInterval(0.5f)->AppendCallback([this] { NumberedUnits(); });
        auto s2 = MakeSequence();
        s2->AppendInterval(0.5f)->AppendCallback([this] {
            if (!level || slots.empty()) return;
            level->MoveCameraVertical(slots[0]);
            level->MoveCameraHorizontal();
        });
    }
    ChangeToSeason(level ? level->Context().season : TowerSeason::Plain);
}

float Tower::RoomHeight(const RoomTower& room) {
    const auto* rect = room.gameObject().GetComponent<vd::RectTransform>();
    // The local scale is part of the height, so a growing room takes up space gradually: 300 at
    // scale 0.01 is 3 units, and at scale 0.005 it is 1.5.
    return (rect ? rect->sizeDelta.y : 300.0f) * room.transform().localScale().y;
}

float Tower::Width() const {
    const auto* rect = gameObject().GetComponent<vd::RectTransform>();
    return rect ? rect->sizeDelta.x : 4.4f;
}

float Tower::RoofTop() const {
    float stack = 0;
    // Counts the rooms in the hierarchy rather than in slots, so it works before Awake has filled
    // the list; a room that is still shrinking adds its current height.
    for (const RoomTower* room : gameObject().GetComponentsInChildren<RoomTower>()) stack += RoomHeight(*room);
    // Three rooms of height 3 under a width of 3.4 give 9 + 0.15 - 0.05 + 1.1 = 10.2 in tower
    // units, which the tower's scale and position then turn into a world height.
    const vd::Transform& t = transform();
    // The roof art's upper half is sky: its visible top is about half the picture up.
    const float local = stack + kTopRim - 0.05f + Width() * kRoofAspect * 0.5f;
    return t.position().y + local * t.lossyScale().y;
}

void Tower::Relayout() {
    float y = 0;
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        RoomTower* room = *it;
        const float h = RoomHeight(*room);
        const vd::Vec3 p = room->transform().localPosition();
        room->transform().SetLocalPosition({paddingLeft * 0.01f, y + h * 0.5f, p.z});
        y += h;
    }
    // The wall runs from below the ground to just over the top room; the roof sits on it and
    // the flags fly over the roof, so a tower that loses or gains rooms keeps its shape.
    auto* rect = gameObject().GetComponent<vd::RectTransform>();
    const float width = Width();
    const vd::Vec2 wall{width, y + kBase + kTopRim};
    if (rect) rect->sizeDelta = wall;
    for (vd::Image* image : {tower, homeTower, HomeTowerJapan, HomeTowerSea, HomeTowerHalloween}) {
        if (!image) continue;
        if (auto* r = image->gameObject().GetComponent<vd::RectTransform>()) {
            r->sizeDelta = wall;
            r->pivot = {0.5f, 0};
        }
        image->transform().SetLocalPosition({0, -kBase, 0});
    }
    const float roofHeight = width * kRoofAspect;
    const float top = y + kTopRim - 0.05f;
    if (roof && tower) roof->sprite = "TowerRoof" + tower->sprite.substr(std::min<size_t>(5, tower->sprite.size()));
    for (vd::Image* image : {roof, homeRoof}) {
        if (!image) continue;
        if (auto* r = image->gameObject().GetComponent<vd::RectTransform>()) {
            r->sizeDelta = {width, roofHeight};
            r->pivot = {0.5f, 0};
        }
        image->transform().SetLocalPosition({0, top, 0});
    }
    // The roof art's upper half is sky: the flag's pole stands on its visible top.
    const vd::Vec3 flagAt{0.3f, top + roofHeight * 0.45f + 0.55f, 0};
    if (flag) flag->transform().SetLocalPosition(flagAt);
    if (homeTowerFlag) homeTowerFlag->transform().SetLocalPosition(flagAt);
    for (vd::GameObject* f : lookFlags)
        if (f) f->transform().SetLocalPosition(flagAt);
}

void Tower::NumberedUnits() {
    // One index runs through all rooms from the top down, which gives later units higher layers
    // before their own base is added; a unit without a canvas still uses up a number.
    int index = 0;
    for (RoomTower* slot : slots)
        for (Unit* unit : slot->units) {
            if (unit->canvas) unit->canvas->sortingOrder = index + unit->CanvasOrderBase();
            ++index;
        }
}

void Tower::RefreshRoom() {
    for (RoomTower* slot : slots) slot->UpdateUnitCollection();
}

// A tower with no rooms left counts as clear.
bool Tower::IsClearTower() const {
    return std::all_of(slots.begin(), slots.end(), [](RoomTower* r) { return r->IsClearEnemyInRoom(); });
}

RoomTower* Tower::RoomContaining(const Unit* unit) const {
    for (RoomTower* slot : slots)
        if (slot->Holds(unit)) return slot;
    return nullptr;
}

void Tower::RemoveSlot(RoomTower* room, std::function<void()> action, float duration) {
    auto it = std::find(slots.begin(), slots.end(), room);
    // Once out of slots the room no longer takes part in Relayout, so the rooms above drop into
    // place at once while its object is still shrinking. A room that is not in the list is still
    // shrunk and destroyed.
    if (it != slots.end()) slots.erase(it);
    ++shrinking_;
    vd::GameObject* roomObject = &room->gameObject();
    vd::Tweens::DOScale(room->transform(), 0.0f, duration)
        ->SetEase(vd::Ease::Linear)
        ->OnUpdate([this] { Relayout(); })
        ->OnComplete([this, roomObject, action = std::move(action)] {
            // The count and the layout are brought up to date before action runs, so action can
            // start the next removal, as RemoveAll does.
            --shrinking_;
            vd::GameObject::Destroy(roomObject);
            Relayout();
            if (action) action();
        });
    Relayout();
}

void Tower::AddSlot() {
    SoundController::PlayOnceStatic(SoundType::TowerLevelUp);
    const vd::Prefab* prefab = level ? level->Context().roomPrefab : nullptr;
    if (!prefab) return;
    vd::GameObject* roomObject = vd::GameHost::Current().Instantiate(*prefab, &transform());
    // Being the last child matches being the last slot, so collecting the rooms again from the
    // hierarchy keeps the new one at the bottom.
    roomObject->transform().SetAsLastSibling();
    RoomTower* room = roomObject->GetComponent<RoomTower>();
    if (!room) return;
    slots.push_back(room);
    if (WearsHomeLook()) ShowHomeLook(*room);
    // The template's scale must be read before it is set to zero, since it is the target of the
    // tween. The room starts with no height, and the layout on each update lifts the rooms above
    // it as it grows.
    const vd::Vec3 full = roomObject->transform().localScale();
    roomObject->transform().SetLocalScale({0, 0, 0});
    Relayout();
    vd::Tweens::DOScale(roomObject->transform(), full, 0.5f)
        ->SetEase(vd::Ease::InQuad)
        ->OnUpdate([this] { Relayout(); })
        ->OnComplete([this] { Relayout(); });
    vd::ParticleSystem::PlayOn(smoke);
}

void Tower::RemoveAll(std::function<void()> action) {
    // Ends the chain: with no rooms left, action runs immediately, within this call if the tower
    // was empty from the start.
    if (slots.empty()) {
        if (action) action();
        return;
    }
    vd::ParticleSystem::PlayOn(explosion);
    // Each removal calls RemoveAll again when its tween completes, so the rooms go strictly one
    // after another; three rooms take about 1.2 s.
    RemoveSlot(
        slots.back(), [this, action]() { RemoveAll(action); }, 0.4f);
}

void Tower::ChangeToHomeTower() {
    constexpr float d = 2;
    const TowerSeason season = level ? level->Context().season : TowerSeason::Plain;
    auto* rect = gameObject().GetComponent<vd::RectTransform>();
    auto fadeIn = [&](vd::Image* image) {
        if (!image) return;
        if (rect)
            if (auto* r = image->gameObject().GetComponent<vd::RectTransform>()) r->sizeDelta = rect->sizeDelta;
        vd::Tweens::DOColor(*image, vd::Color::White(), d);
    };
    if (season == TowerSeason::Japan) {
        fadeIn(HomeTowerJapan);
        for (vd::Image* f : HomeTowerJapanFlags)
            if (f) vd::Tweens::DOColor(*f, vd::Color::White(), d);
    } else if (season == TowerSeason::Sea) {
        fadeIn(HomeTowerSea);
    } else if (season == TowerSeason::Halloween) {
        fadeIn(HomeTowerHalloween);
    } else {
        fadeIn(homeTower);
        if (homeTowerFlag) vd::Tweens::DOColor(*homeTowerFlag, vd::Color::White(), d);
    }
    if (homeRoof) vd::Tweens::DOColor(*homeRoof, vd::Color::White(), d);
    if (tower) {
        vd::Image* main = tower;
        auto seq = vd::Tweens::MakeSequence();
        seq->AppendInterval(d / 2)->Append(vd::Tweens::DOColor(*main, vd::Color(0, 0, 0, 0), 1));
        if (roof) seq->Join(vd::Tweens::DOColor(*roof, vd::Color(0, 0, 0, 0), 1));
        seq->AppendCallback([this] {
            for (vd::GameObject* f : lookFlags)
                if (f) f->SetActive(false);
            if (flag) flag->SetActive(false);
        });
        seq->SetLink(&main->gameObject());
    }
    for (RoomTower* room : slots)
        if (vd::Transform* slot1 = room->transform().Find("Slot1"))
            if (auto* img = slot1->gameObject().GetComponent<vd::Image>())
                vd::Tweens::DOColor(*img, vd::Color::White(), d);
}

namespace {
// Dresses the tower in the catalogue's look `name` (a tower without it stays as it is).
void ShowSeason(Tower& t, const char* name) {
    const TowerLook* look = name ? TowerLookResources::Current().Find(name) : nullptr;
    if (!look) return;
    if (t.tower) t.tower->sprite = look->Tower;
    t.paddingLeft = t.IsVisitTower() ? look->PaddingLeft : look->PaddingLeftHome;
    t.paddingTop = look->PaddingTop;
    if (t.flag) t.flag->SetActive(false);
    for (vd::GameObject* f : t.lookFlags)
        if (f) f->SetActive(f->name == look->Flag);
    t.Relayout();
}
}  // namespace

const char* TowerLookName(TowerSeason season) {
    switch (season) {
        case TowerSeason::Japan: return "Japan";
        case TowerSeason::Sea: return "Sea";
        case TowerSeason::Halloween: return "Halloween";
        case TowerSeason::Inferno: return "Inferno";
        case TowerSeason::Olympus: return "Olympus";
        case TowerSeason::Plain: break;
    }
    return nullptr;
}

void Tower::ChangeToSeason(TowerSeason season) { ShowSeason(*this, TowerLookName(season)); }
void Tower::ChangeToJapanTower() { ChangeToSeason(TowerSeason::Japan); }
void Tower::ChangeToSeaTower() { ChangeToSeason(TowerSeason::Sea); }
void Tower::ChangeToHalloween() { ChangeToSeason(TowerSeason::Halloween); }
