/*
 * Builds three scenes for looking at the art: a grid of the listed pictures, a sheet of enemy
 * deaths and a mock-up of a level. The two galleries take their names from ReadArtList, which
 * parses the art list on each call and keeps no state, so a newly listed picture gets its cell
 * without a change here; the level preview is written out by hand. Each builder makes its own
 * camera and canvases, then places things through Ui and Label and, for the level, WorldUi and
 * Figure. Later motion comes from ActorLook and, in the level, AnimationCycle.
 */
#include "app/ArtGallery.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ActorLook.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Time.h"

using namespace vd;

namespace {
struct Entry {
    std::string name, group;
};

// Remembers the last heading while walking the lines. Bullets before the first heading, under
// "Also named" or without a closing backtick are skipped. A file that cannot be opened fails the
// first getline, so the result is empty and the callers warn.
std::vector<Entry> ReadArtList() {
    std::vector<Entry> out;
    std::ifstream in(Paths::Asset("art/README.md"));
    std::string line, group;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) group = line.substr(3);
        if (line.rfind("- `", 0) == 0 && !group.empty() && group != "Also named") {
            // The name starts at index 3, after dash, space and backtick: in "- `Hero` knight" the
            // closing backtick is at 7, so substr(3, 4) gives Hero.
            const size_t end = line.find('`', 3);
            if (end != std::string::npos) out.push_back({line.substr(3, end - 3), group});
        }
    }
    return out;
}

GameObject* Ui(const std::string& name, Transform* parent, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition({position.x, position.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = size;
    return o;
}

Text* Label(Transform* parent, const std::string& text, Vec2 position, float size, Color color, bool bold = false) {
    GameObject* o = Ui("Label", parent, position, {0, 0});
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    return t;
}
}  // namespace

int BuildArtGallery() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;
    camera->backgroundColor = {0.93f, 0.9f, 0.84f, 1};

    GameObject* root = GameObject::Create("Gallery");
    root->AddComponent<Canvas>();
    Transform* r = &root->transform();

    const std::vector<Entry> entries = ReadArtList();
    if (entries.empty()) Log::Warn("gallery: no art listed in " + Paths::Asset("art/README.md"));
    Label(r, "Valdrune art: " + std::to_string(entries.size()) + " pictures", {0, 466}, 14, {0.2f, 0.12f, 0.08f, 1},
          true);

    // The figures a player meets most, animated, with their power numbers.
    const struct {
        const char* sprite;
        const char* skin;
        const char* animation;
        const char* number;
        const char* attachment;
    } actors[] = {{"Hero", "", "Idle", "12", "Attachment_Sword"}, {"Hero", "Hero4", "Run", "30", "Attachment_Shield"},
                  {"Princess", "Princess3", "win", "", ""},       {"EnemyMelee", "", "Attack", "8", ""},
                  {"EnemyGoblin", "", "Idle", "-20", ""},         {"EnemyDragon", "", "Idle", "1,200", ""}};
    // Six actors 90 apart run from -225 to 225, which centres the row on 0; a seventh would need a
    // new start or step.
    float x = -225;
    for (const auto& a : actors) {
        GameObject* o = GameObject::Create(a.sprite, r);
        o->transform().SetLocalPosition({x, 372, 0});
        ActorLook* look = o->AddComponent<ActorLook>();
        look->sprite = a.sprite;
        look->skin = a.skin;
        look->size = {42, 56};
        if (std::string(a.sprite).rfind("EnemyDragon", 0) == 0) look->size = {66, 60};
        if (*a.attachment) look->attachments.push_back(a.attachment);
        look->Play(a.animation, true, 1.2f);
        if (*a.number) {
            Text* n = Label(r, a.number, {x, 444}, 20, Color::White(), true);
            n->outlineWidth = 2.5f;
        }
        x += 90;
    }

    // Every picture in a grid, grouped as the art list groups them.
    const int columns = 12;
    const float cellW = 540.0f / columns, top = 350;
    // The float cast keeps the part row: 100 pictures over 12 columns is 8.33, so 9 rows, where
    // whole-number division would lose the last four pictures.
    const int rows = static_cast<int>(std::ceil(entries.size() / static_cast<float>(columns)));
    // Rows are 48 high until the 820 units from top down to -470 cannot hold them: 9 rows stay at
    // 48, 20 rows shrink to 41. max(rows, 1) avoids dividing by zero on an empty list.
    const float cellH = std::min(48.0f, (top + 470) / std::max(rows, 1));
    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // The half steps aim at the middle of the cell: picture 13 falls in column 1, row 1, and
        // with 48-high rows its centre is (-202.5, 278).
        const Vec2 centre{-270 + cellW * (col + 0.5f), top - cellH * (row + 0.5f)};
        const std::string& name = entries[i].name;
        // Being 12 shorter than the cell and raised by 3, the picture leaves a strip for the name:
        // in a 48-high cell it spans -15 to 21 around the centre, and the name sits at -19.5.
        GameObject* cell = Ui(name, r, centre + Vec2{0, 3}, {cellW - 4, cellH - 12});
        Image* img = cell->AddComponent<Image>();
        img->sprite = name;
        img->preserveAspect = true;
        if (name == "Blood") img->color = {0.8f, 0.05f, 0.05f, 1};
        if (name == "Dim") img->color = {0, 0, 0, 0.6f};
        Text* t = Label(r, name, centre + Vec2{0, -cellH / 2 + 4.5f}, 5.2f, {0.15f, 0.1f, 0.1f, 1});
        (void)t;
    }
    return static_cast<int>(entries.size());
}

// Takes only entries whose group is exactly "Enemy", so renaming that heading in the art list
// would leave nothing but the title and a warning.
int BuildDeathGallery() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;
    camera->backgroundColor = {0.93f, 0.9f, 0.84f, 1};

    GameObject* root = GameObject::Create("Deaths");
    root->AddComponent<Canvas>();
    Transform* r = &root->transform();
    std::vector<std::string> kinds;
    for (const Entry& e : ReadArtList())
        if (e.group == "Enemy") kinds.push_back(e.name);
    if (kinds.empty()) Log::Warn("gallery: no enemy art listed in " + Paths::Asset("art/README.md"));
    Label(r, "How each enemy dies: standing, falling, at the end", {0, 462}, 15, {0.2f, 0.12f, 0.08f, 1}, true);

    // Each kind in a cell on its own floor: standing, a third of the way through its death
    // and at its last frame (a figure that vanishes leaves its cell empty there).
    const int columns = 3;
    const float cellW = 540.0f / columns, top = 446;
    const int rows = std::max(1, static_cast<int>(std::ceil(kinds.size() / static_cast<float>(columns))));
    // Up to 8 rows keep the full 110; 9 rows, from the 25th kind on, get 922 / 9, about 102, so
    // the sheet still ends at -476.
    const float cellH = std::min(110.0f, (top + 476) / rows);
    const float figureH = cellH - 26, stageW = cellW / 3;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // The floor lies 16 above the bottom of the cell, which leaves room for the name beneath
        // the 6-high bar.
        const float left = -270 + cellW * col, floor = top - cellH * (row + 1) + 16;
        GameObject* ground = Ui("Floor", r, {left + cellW / 2, floor - 3}, {cellW - 8, 6});
        ground->AddComponent<Image>()->color = {0.45f, 0.36f, 0.3f, 1};
        // -1 marks the standing pose, played as Idle; the others are fractions of the death.
        const float stages[] = {-1, 0.3f, 1};
        for (int k = 0; k < 3; ++k) {
            GameObject* o = GameObject::Create(kinds[i], r);
            o->transform().SetLocalPosition({left + stageW * (k + 0.5f), floor, 0});
            ActorLook* look = o->AddComponent<ActorLook>();
            look->sprite = kinds[i];
            look->size = {stageW - 6, figureH * 0.7f};
            if (stages[k] < 0) {
                look->Play("Idle", true);
            } else {
                // A very long play held at its stage: the frame does not move on while shown.
                constexpr float kHeld = 1e6f;
                look->Play("Die", false, kHeld);
                // 0.3 puts the figure 300,000 into a play of 1,000,000, so ten more seconds on
                // screen add only 0.001 percent. Written after Play so that this value has the
                // last word.
                look->time = stages[k] * kHeld;
            }
        }
        Label(r, kinds[i], {left + cellW / 2, floor - 12}, 9, {0.15f, 0.1f, 0.1f, 1});
    }
    return static_cast<int>(kinds.size());
}

namespace {
// Plays the animations of the figure in turn, so that every motion can be seen.
class AnimationCycle : public Component {
public:
    std::vector<std::string> animations{"Idle", "Attack", "Run", "win", "Pick", "Open", "Die"};
    float seconds = 1.4f;
    size_t next = 0;

protected:
    // Moves on once the current play has lasted the set seconds. This counts on Play starting
    // look->time over; otherwise the animation would change on each call. The list must not be
    // empty, as the index is taken modulo its size.
    void Update() override {
        ActorLook* look = gameObject().GetComponent<ActorLook>();
        if (!look || look->time < seconds) return;
        const std::string& a = animations[next++ % animations.size()];
        // Idle, Run and win loop; the others play once in 0.9, which leaves a pause before the 1.4
        // of the wait is up.
        look->Play(a, a == "Idle" || a == "Run" || a == "win", 0.9f);
    }
};

// An empty sprite gives a bare rect without an Image, so a caller that fetches the Image
// afterwards must pass a sprite name.
GameObject* WorldUi(const std::string& name, Transform* parent, Vec2 at, Vec2 size, const std::string& sprite) {
    GameObject* o = Ui(name, parent, at, size);
    if (!sprite.empty()) o->AddComponent<Image>()->sprite = sprite;
    return o;
}

// The order is both the sorting order of the unit's own canvas and the place where its animation
// cycle begins, so figures with successive orders start on different motions: 10 gives win, 11
// gives Pick.
void Figure(Transform* room, const std::string& sprite, Vec2 at, const std::string& number, int order, float offset,
            const std::string& attachment = "") {
    GameObject* unit = GameObject::Create(sprite, room);
    unit->transform().SetLocalPosition({at.x, at.y, 0});
    unit->AddComponent<Canvas>()->sortingOrder = order;
    ActorLook* look = unit->AddComponent<ActorLook>();
    look->sprite = sprite;
    if (!attachment.empty()) look->attachments.push_back(attachment);
    look->time = offset;
    unit->AddComponent<AnimationCycle>()->next = static_cast<size_t>(order);
    if (!number.empty()) {
        Text* t = Label(&unit->transform(), number, {0, 172}, 36, Color::White(), true);
        t->outlineWidth = 4;
    }
}
}  // namespace

void BuildLevelPreview() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 7.2f;
    cam->transform().SetPosition({0, 1.5f, 0});
    GameObject* bg = GameObject::Create("Background");
    bg->transform().SetLocalScale({1.6f, 1.6f, 1});
    bg->transform().SetPosition({0, 1.5f, 0});
    bg->AddComponent<SpriteRenderer>()->sprite = "Background_Jav";
    bg->GetComponent<SpriteRenderer>()->sortingOrder = -100;

    struct RoomPlan {
        std::vector<std::pair<std::string, std::string>> figures;  // sprite, number
        std::string item;
        std::string itemNumber;
    };
    // Stacks the rooms from the ground up in a canvas scaled by 0.01, so 100 layout units make one
    // world unit and the 330-wide wall is 3.3 wide.
    auto tower = [&](float x, const std::string& look, const std::vector<RoomPlan>& rooms, bool home) {
        GameObject* t = GameObject::Create(home ? "HomeTower" : "VisitTower");
        t->transform().SetPosition({x, -5.0f, 0});
        t->transform().SetLocalScale({0.01f, 0.01f, 1});
        t->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        // A room takes 210, its own 200 and a gap of 10, and 30 more covers the margins: four
        // rooms make 870.
        const float height = 210.0f * rooms.size() + 30;
        WorldUi("Wall", &t->transform(), {0, height / 2}, {330, height}, "Tower" + look);
        WorldUi("Roof", &t->transform(), {0, height + 100}, {330, 214}, "TowerRoof" + look);
        WorldUi("Flag", &t->transform(), {0, height + 250}, {80, 120}, "Flag" + look);
        int order = home ? 5 : 10;
        for (size_t r = 0; r < rooms.size(); ++r) {
            GameObject* room = WorldUi("Room", &t->transform(), {0, 120.0f + 210 * r}, {300, 200}, "Room" + look);
            const auto& plan = rooms[r];
            // Figures and item share the 300-wide room evenly: a lone figure has step 150 and
            // stands at 0; a figure with an item has step 100, so they stand at -50 and 50.
            const float step = 300.0f / (plan.figures.size() + (plan.item.empty() ? 1 : 2));
            float fx = -150 + step;
            for (const auto& [sprite, number] : plan.figures) {
                Figure(&room->transform(), sprite, {fx, -76}, number, order, 0.3f * static_cast<float>(order),
                       sprite == "Hero" ? "Attachment_Sword" : "");
                ++order;
                fx += step;
            }
            if (!plan.item.empty()) {
                // By now fx has moved past the last figure, to the slot that the extra share in
                // step kept free.
                GameObject* item = WorldUi(plan.item, &room->transform(), {fx, -40}, {64, 64}, plan.item);
                item->GetComponent<Image>()->preserveAspect = true;
                if (!plan.itemNumber.empty()) {
                    Text* n = Label(&item->transform(), plan.itemNumber, {0, 56}, 30, {1, 0.95f, 0.4f, 1}, true);
                    n->outlineWidth = 3;
                }
            }
        }
    };
    tower(-2.0f, "_Home", {{{{"Hero", "12"}}, "", ""}}, true);
    // The first room listed is the lowest: the goblin's is centred at 120, the princess's at 750.
    // An empty number gives no label.
    tower(2.0f, "_Japan",
          {{{{"EnemyGoblin", "-5"}}, "Sword", "+10"},
           {{{"EnemyMelee", "8"}, {"EnemyWolf", "15"}}, "", ""},
           {{{"EnemyBear", "40"}}, "Food", ""},
           {{{"Princess", ""}}, "Key", ""}},
          false);

    GameObject* ui = GameObject::Create("Interface");
    ui->AddComponent<Canvas>()->sortingOrder = 100;
    Transform* u = &ui->transform();
    WorldUi("Coins", u, {160, 440}, {200, 60}, "CounterBg");
    WorldUi("CoinIcon", u, {80, 440}, {56, 56}, "IconCoin");
    Label(u, "1,250", {175, 440}, 30, Color::White(), true)->outlineWidth = 2;
    WorldUi("Level", u, {-150, 440}, {220, 70}, "LevelBadge");
    Label(u, "LEVEL 3", {-150, 440}, 32, Color::White(), true)->outlineWidth = 2;
    WorldUi("Replay", u, {225, -420}, {80, 80}, "ButtonRound");
    WorldUi("ReplayIcon", u, {225, -420}, {44, 44}, "IconReplay");
    Label(u, "Drag the hero into a room \xF0\x9F\x91\x86", {0, -440}, 24, Color::White(), true)->outlineWidth = 2;
}
