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

using namespace vd;

namespace {
struct Entry {
    std::string name, group;
};

std::vector<Entry> ReadArtList() {
    std::vector<Entry> out;
    std::ifstream in(Paths::Asset("art/README.md"));
    std::string line, group;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) group = line.substr(3);
        if (line.rfind("- `", 0) == 0 && !group.empty()) {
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
    if (entries.empty()) Log::Info("gallery: no art listed in " + Paths::Asset("art/README.md"));
    Label(r, "Valdrune art: " + std::to_string(entries.size()) + " pictures", {0, 466}, 14, {0.2f, 0.12f, 0.08f, 1}, true);

    // The figures a player meets most, animated, with their power numbers.
    const struct {
        const char* sprite;
        const char* skin;
        const char* animation;
        const char* number;
        const char* attachment;
    } actors[] = {{"Hero", "", "Idle", "12", "Attachment_Sword"},
                  {"Hero", "Hero4", "Run", "30", "Attachment_Shield"},
                  {"Princess", "Princess3", "win", "", ""},
                  {"EnemyMelee", "", "Attack", "8", ""},
                  {"EnemyGoblin", "", "Idle", "-20", ""},
                  {"EnemyDragon", "", "Idle", "1,200", ""}};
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
    const int rows = static_cast<int>(std::ceil(entries.size() / static_cast<float>(columns)));
    const float cellH = std::min(48.0f, (top + 470) / std::max(rows, 1));
    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const Vec2 centre{-270 + cellW * (col + 0.5f), top - cellH * (row + 0.5f)};
        const std::string& name = entries[i].name;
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
