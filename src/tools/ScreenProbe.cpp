#include "tools/ScreenProbe.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "actors/Player.h"
#include "data/Data.h"
#include "flow/GameController.h"
#include "flow/LevelRoot.h"
#include "level/LevelMap.h"
#include "level/RoomPicker.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiRaycaster.h"
#include "ui/ButtonCustom.h"
#include "ui/PopupController.h"

namespace {
// Coordinates are rounded to whole pixels and become a two-element array: (12.6, 7.4) gives [13,
// 7].
nlohmann::json Point(vd::Vec2 p) { return {std::lround(p.x), std::lround(p.y)}; }

nlohmann::json WorldPoint(vd::Vec3 world) {
    vd::Camera* cam = vd::Camera::main();
    // Without a main camera the world coordinates are given as they are, not as pixels.
    return Point(cam ? cam->WorldToScreenPoint(world).xy() : world.xy());
}

// Whether `o` is `ancestor` or lies under it.
bool Under(const vd::GameObject* o, const vd::GameObject* ancestor) {
    // The walk starts at the object itself and climbs to the root; a null object is under nothing.
    for (const vd::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}
}  // namespace

std::string& ScreenProbe::Requested() {
    // The function's own static holds the path, and callers set it through the returned reference.
    static std::string path;
    return path;
}

ScreenProbe* ScreenProbe::InstallIfRequested() {
    if (Requested().empty()) return nullptr;
    vd::GameObject* o = vd::GameObject::Create("ScreenProbe");
    vd::GameObject::DontDestroyOnLoad(o);
    auto* probe = o->AddComponent<ScreenProbe>();
    probe->path = Requested();
    // The game sent away or back is written at once, though no frame may run meanwhile.
    probe->pausedHeard_ = vd::Application::Paused().Connect([probe](bool) { probe->Write(); });
    return probe;
}

std::string ScreenProbe::Moment() const {
    std::string m = vd::SceneManager::GetActiveScene().name();
    GameController* gc = GameController::Instance();
    if (gc && gc->root) {
        Player* hero = gc->GetPlayer();
        m += "|" + std::to_string(gc->root->LevelIndex()) + "|" + std::to_string(static_cast<int>(gc->Outcome())) +
             (hero && gc->IsTouchInputEnabled() && hero->Turn() == ETurn::Drag ? "|control" : "|wait");
    }
    PopupController* pc = PopupController::Instance();
    if (Popup* top = pc ? pc->GetTopPopup() : nullptr) m += "|" + top->gameObject().name;
    const vd::SimulatedAdNetwork::Screen ad = vd::SimulatedAdNetwork::OnScreen();
    if (ad.network) m += std::string("|ad ") + vd::AdKindName(ad.kind);
    return m;
}

std::string ScreenProbe::Describe() const {
    nlohmann::json j;
    j["time"] = vd::Time::unscaledTime();
    j["paused"] = vd::Application::isPaused();
    j["scene"] = vd::SceneManager::GetActiveScene().name();
    j["screen"] = Point(vd::Camera::ScreenSize());
    j["storedLevel"] = Data::Get(keys::CurrentLevel);
    j["coins"] = Data::Get(keys::CoinTotal);
    j["moves"] = moves_;
    GameController* gc = GameController::Instance();
    Player* hero = gc ? gc->GetPlayer() : nullptr;
    if (gc && gc->root) {
        j["level"] = gc->root->LevelIndex();
        j["outcome"] = gc->Outcome() == EGameState::Win ? "win" : gc->Outcome() == EGameState::Lose ? "lose" : "none";
        j["control"] = hero && gc->IsTouchInputEnabled() && hero->Turn() == ETurn::Drag;
        // Where a finger takes the hero: the middle of its body's collider.
        if (hero) {
            const vd::Collider2D* body = hero->coll2D;
            j["hero"] = WorldPoint(body ? body->transform().TransformPoint({body->offset.x, body->offset.y, 0})
                                        : hero->transform().position());
        }
        // The enemy tower's rooms, and whether a drop would take the hero in now (a locked
        // room waits for its key).
        nlohmann::json rooms = nlohmann::json::array(), open = nlohmann::json::array();
        if (LevelMap* map = gc->CurrentLevelMap())
            if (VisitTower* vt = map->visitTower())
                for (RoomTower* room : vt->slots) {
                    rooms.push_back(WorldPoint(room->transform().position()));
                    open.push_back(RoomPicker::CanEnter(*room));
                }
        j["rooms"] = rooms;
        j["open"] = open;
    }
    PopupController* pc = PopupController::Instance();
    Popup* top = pc ? pc->GetTopPopup() : nullptr;
    j["popup"] = top ? top->gameObject().name : "";
    // What the window on top says: its shown labels, in tree order.
    nlohmann::json texts = nlohmann::json::array();
    if (top && vd::GameHost::HasCurrent())
        vd::GameHost::Current().ForEachObject([&](vd::GameObject& o) {
            const auto* label = o.GetComponent<vd::Text>();
            if (label && label->isActiveAndEnabled() && !label->text.empty() && Under(&o, &top->gameObject()))
                texts.push_back(label->text);
        });
    j["popupTexts"] = texts;
    const vd::SimulatedAdNetwork::Screen ad = vd::SimulatedAdNetwork::OnScreen();
    j["ad"] = ad.network ? vd::AdKindName(ad.kind) : "";
    j["banner"] = vd::SimulatedAdNetwork::VisibleBanner() != nullptr;
    // Every button a press at its centre would reach now.
    nlohmann::json buttons = nlohmann::json::array();
    if (vd::GameHost::HasCurrent())
        vd::GameHost::Current().ForEachObject([&](vd::GameObject& o) {
            auto* b = o.GetComponent<ButtonCustom>();
            if (!b || !b->isActiveAndEnabled() || !b->canClick) return;
            const vd::Canvas* canvas = vd::Canvas::ScreenCanvasOf(o);
            if (!canvas) return;
            const vd::Vec2 at = canvas->ToScreen(o.transform().position().xy());
            const vd::UiHit hit = vd::UiRaycaster::Raycast(at);
            if (!hit.interactable || !Under(hit.object, &o)) return;
            vd::Vec2 size{0, 0};
            if (const auto* rt = o.GetComponent<vd::RectTransform>()) {
                const vd::Vec3 s = o.transform().lossyScale();
                size = {rt->size().x * std::fabs(s.x) * canvas->Scale(),
                        rt->size().y * std::fabs(s.y) * canvas->Scale()};
            }
            buttons.push_back({{"name", o.name}, {"at", Point(at)}, {"size", Point(size)}});
        });
    j["buttons"] = buttons;
    return j.dump();
}

void ScreenProbe::LateUpdate() {
    // The hero's moves of the level on screen: each new room it stands in counts once.
    GameController* gc = GameController::Instance();
    Player* hero = gc ? gc->GetPlayer() : nullptr;
    const int level = gc && gc->root ? gc->root->LevelIndex() : -1;
    if (level != movesLevel_) {
        movesLevel_ = level;
        moves_ = 0;
        heroParent_ = hero ? hero->ParentRoom() : nullptr;
    } else if (hero && hero->ParentRoom() && hero->ParentRoom() != heroParent_) {
        heroParent_ = hero->ParentRoom();
        ++moves_;
    }
    // A change of scene, window, level or control is written in the frame it happens, so
    // that a tester timing the game sees it at once; the rest ten times a second.
    const double now = vd::Time::unscaledTime();
    std::string moment = Moment();
    if (lastWrite_ >= 0 && now - lastWrite_ < 0.1 && moment == lastMoment_) return;
    lastWrite_ = now;
    lastMoment_ = std::move(moment);
    Write();
}

void ScreenProbe::Write() const {
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return;
        out << Describe() << "\n";
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
}
