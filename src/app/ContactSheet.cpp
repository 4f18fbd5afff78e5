#include "app/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ActorLook.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "platform/sdl/Window.h"

using namespace vd;

namespace {

const Color kInk{0.18f, 0.11f, 0.07f, 1};
// The worlds' tints, in the order the worlds open (as the curve's colours).
const Color kWorldTints[] = {{0.98f, 0.9f, 0.72f, 1}, {0.82f, 0.93f, 0.78f, 1}, {0.8f, 0.9f, 0.98f, 1},
                             {0.96f, 0.8f, 0.76f, 1}, {0.78f, 0.94f, 0.9f, 1},  {0.88f, 0.84f, 0.97f, 1}};

GameObject* Box(Transform* parent, Vec2 centre, Vec2 size, Color colour, const std::string& sprite = "") {
    GameObject* o = GameObject::Create("Box", parent);
    o->transform().SetLocalPosition({centre.x, centre.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = size;
    Image* i = o->AddComponent<Image>();
    i->color = colour;
    i->sprite = sprite;
    i->preserveAspect = !sprite.empty();
    return o;
}

void Label(Transform* parent, const std::string& text, Vec2 at, float size, Color colour = kInk, bool bold = false,
           TextAlign align = TextAlign::Center) {
    GameObject* o = GameObject::Create("Label", parent);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = {0, 0};
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = colour;
    t->bold = bold;
    t->alignment = align;
}

// The number shown over a thing, as the game shows it.
std::string Number(const LevelEntity& e) {
    if (e.kind == "EnemyGoblin" || e.kind == "EnemyKappa") return "-" + std::to_string(e.power);
    if (e.power > 0)
        return e.kind.rfind("Enemy", 0) == 0 || e.kind == "Hero" ? std::to_string(e.power)
                                                                 : "+" + std::to_string(e.power);
    return "";
}

// One tower: its rooms from the top, each with its things from the left.
void Tower(Transform* parent, const LevelTowerData& tower, Vec2 bottom, float width, float roomHeight) {
    const int rooms = static_cast<int>(tower.rooms.size());
    Box(parent, {bottom.x, bottom.y + roomHeight * rooms / 2}, {width + 1, roomHeight * rooms + 1},
        {0.45f, 0.42f, 0.4f, 1});
    for (int r = 0; r < rooms; ++r) {
        const LevelRoomData& room = tower.rooms[r];
        const float y = bottom.y + roomHeight * (rooms - r - 0.5f);
        Box(parent, {bottom.x, y}, {width - 0.6f, roomHeight - 0.6f}, {0.28f, 0.26f, 0.27f, 1});
        std::vector<const LevelEntity*> things;
        for (const auto& e : room.items) things.push_back(&e);
        for (const auto& e : room.actors) things.push_back(&e);
        std::sort(things.begin(), things.end(),
                  [](const LevelEntity* a, const LevelEntity* b) { return a->x.value_or(0) < b->x.value_or(0); });
        const float step = width / (things.size() + 1);
        for (size_t k = 0; k < things.size(); ++k) {
            const LevelEntity& e = *things[k];
            const Vec2 at{bottom.x - width / 2 + step * (k + 1), y - roomHeight * 0.12f};
            const float figure = std::min(roomHeight * 0.62f, step * 1.1f);
            if (e.kind.rfind("Enemy", 0) == 0 || e.kind == "Hero" || e.kind == "Princess") {
                GameObject* o = GameObject::Create(e.kind, parent);
                o->transform().SetLocalPosition({at.x, at.y, 0});
                ActorLook* look = o->AddComponent<ActorLook>();
                look->sprite = e.kind;
                look->size = {figure * 0.75f, figure};
                look->Play("Idle", true);
            } else {
                Box(parent, at, {figure * 0.8f, figure * 0.8f}, Color::White(), e.kind);
            }
            const std::string n = Number(e);
            if (!n.empty())
                Label(parent, n, {at.x, y + roomHeight * 0.32f}, std::max(2.6f, roomHeight * 0.26f), Color::White(),
                      true);
        }
    }
}

void Build(const std::vector<SheetLevel>& levels, const std::vector<int>& worlds) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = {0.96f, 0.94f, 0.89f, 1};
    GameObject* root = GameObject::Create("Sheet");
    root->AddComponent<Canvas>();
    Transform* r = &root->transform();
    const int columns = 10;
    const int rows = std::max(1, static_cast<int>((levels.size() + columns - 1) / columns));
    const float top = 468, cellW = 540.0f / columns, cellH = std::min(120.0f, 930.0f / rows);
    Label(r,
          "Levels " + std::to_string(levels.front().number) + " to " + std::to_string(levels.back().number) +
              ": the number and the difficulty score, the idea under it (a line over every tenth, the showpieces)",
          {0, 474}, 5.5f, kInk, true);
    for (size_t i = 0; i < levels.size(); ++i) {
        const SheetLevel& s = levels[i];
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const Vec2 centre{-270 + cellW * (col + 0.5f), top - cellH * (row + 0.5f)};
        int world = 0;
        for (size_t w = 0; w < worlds.size(); ++w)
            if (s.number >= worlds[w]) world = static_cast<int>(w);
        Box(r, centre, {cellW - 1, cellH - 1}, kWorldTints[world % 6]);
        if (s.number % 10 == 0) Box(r, {centre.x, centre.y + cellH / 2 - 1}, {cellW - 1, 1.2f}, kInk);
        if (!s.level) {
            Label(r, std::to_string(s.number) + ": cannot be read", centre, 4, kInk, true);
            continue;
        }
        // The picture: the hero's tower and the enemy towers side by side above the captions.
        const float captions = cellH * 0.3f;
        const float pictureH = cellH - captions - 2;
        const auto& towers = s.level->enemyTowers;
        size_t tallest = s.level->homeTower.rooms.size();
        for (const auto& t : towers) tallest = std::max(tallest, t.rooms.size());
        const float roomH = std::min(pictureH / static_cast<float>(tallest), cellW * 0.22f);
        const int count = static_cast<int>(towers.size()) + 1;
        const float towerW = std::min(cellW * 0.8f / count, 20.0f);
        const float gap = (cellW - towerW * count) / (count + 1);
        const Vec2 ground{centre.x - cellW / 2, centre.y - cellH / 2 + captions + 1};
        Tower(r, s.level->homeTower, {ground.x + gap + towerW / 2, ground.y}, towerW, roomH);
        for (int t = 0; t < static_cast<int>(towers.size()); ++t)
            Tower(r, towers[t], {ground.x + gap * (t + 2) + towerW * (t + 1.5f), ground.y}, towerW, roomH);
        char head[64];
        if (s.score >= 0) std::snprintf(head, sizeof head, "%d \xC2\xB7 %.0f", s.number, s.score);
        else std::snprintf(head, sizeof head, "%d  unwon", s.number);
        const float text = std::clamp(cellH * 0.1f, 2.6f, 7.0f);
        Label(r, head, {centre.x, ground.y - text * 0.75f}, text * 1.1f, kInk, true);
        std::string idea = s.level->idea.empty() ? s.level->name : s.level->idea;
        // Two short lines at most, cut at a word.
        const size_t perLine = static_cast<size_t>(cellW / (text * 0.5f));
        std::string first = idea, second;
        if (idea.size() > perLine) {
            size_t cut = idea.rfind(' ', perLine);
            if (cut == std::string::npos || cut == 0) cut = perLine;
            first = idea.substr(0, cut);
            second = idea.substr(cut + (idea[cut] == ' ' ? 1 : 0));
            if (second.size() > perLine) second = second.substr(0, perLine - 1) + "...";
        }
        Label(r, first, {centre.x, ground.y - text * 1.9f}, text * 0.82f);
        if (!second.empty()) Label(r, second, {centre.x, ground.y - text * 2.8f}, text * 0.82f);
    }
}

}  // namespace

Status DrawContactSheet(const std::vector<SheetLevel>& levels, const std::vector<int>& worlds, const std::string& path,
                        int width, int height) {
    sdl::WindowOptions options;
    options.width = width;
    options.height = height;
    options.audio = false;
    options.vsync = false;
    options.screenshot = path;
    options.screenshotAfter = 0.2;
    options.title = "Valdrune levels";
    GameHost host;
    auto opened = sdl::Window::Open(options);
    if (!opened)
        return Fail("cannot open a window (" + opened.error() +
                    "); without a display run it offscreen: SDL_VIDEODRIVER=offscreen valdrune levels sheet ...");
    Build(levels, worlds);
    if ((*opened)->Run(host) != 0) return Fail("cannot save " + path);
    return Ok();
}
