#include "app/CurveChart.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "platform/sdl/Window.h"

using namespace vd;

namespace {

const Color kInk{0.2f, 0.12f, 0.08f, 1};
// One colour per world, in the order the worlds open.
const Color kWorldColours[] = {{0.85f, 0.62f, 0.25f, 1}, {0.35f, 0.62f, 0.3f, 1}, {0.4f, 0.7f, 0.9f, 1},
                               {0.85f, 0.3f, 0.2f, 1},   {0.3f, 0.7f, 0.6f, 1},   {0.65f, 0.55f, 0.85f, 1}};
const char* kWorldNames[] = {"Desert", "Earth", "Iceland", "Inferno", "Jade", "Olympus"};

void Rect(Transform* parent, Vec2 centre, Vec2 size, Color colour) {
    GameObject* o = GameObject::Create("Bar", parent);
    o->transform().SetLocalPosition({centre.x, centre.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = size;
    o->AddComponent<Image>()->color = colour;
}

void Label(Transform* parent, const std::string& text, Vec2 position, float size, Color colour = kInk) {
    GameObject* o = GameObject::Create("Label", parent);
    o->transform().SetLocalPosition({position.x, position.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = {0, 0};
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = colour;
}

void Build(const CampaignCheck::Report& report, const std::vector<int>& worlds) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = {0.96f, 0.94f, 0.89f, 1};
    GameObject* root = GameObject::Create("Curve");
    root->AddComponent<Canvas>();
    Transform* r = &root->transform();

    double top = 10;
    for (const auto& row : report.rows) top = std::max(top, row.score);
    top = std::ceil(top / 10) * 10;
    const int levels = static_cast<int>(report.rows.size());
    const int perPanel = std::max(1, (levels + 1) / 2);
    const float left = -240, width = 490, panelHeight = 330;
    auto worldOf = [&](int number) {
        int w = 0;
        for (size_t i = 0; i < worlds.size(); ++i)
            if (number >= worlds[i]) w = static_cast<int>(i);
        return w;
    };
    Label(r, "Difficulty score per level (" + std::to_string(levels) + " levels)", {0, 452}, 16);
    for (int panel = 0; panel < 2; ++panel) {
        const float base = panel == 0 ? 40 : -400;
        const int first = panel * perPanel + 1, last = std::min(levels, first + perPanel - 1);
        if (first > last) break;
        const float step = width / perPanel;
        // The axis and its grid of tens.
        Rect(r, {left + width / 2, base - 1}, {width, 2}, kInk);
        for (double v = 0; v <= top; v += top > 60 ? 20 : 10) {
            const float y = base + static_cast<float>(v / top) * panelHeight;
            Rect(r, {left + width / 2, y}, {width, 0.6f}, {0.7f, 0.66f, 0.6f, 1});
            std::ostringstream s;
            s << static_cast<int>(v);
            Label(r, s.str(), {left - 14, y}, 8);
        }
        for (int n = first; n <= last; ++n) {
            const auto& row = report.rows[n - 1];
            const float x = left + step * (n - first + 0.5f);
            const float h = static_cast<float>(std::max(0.0, row.score) / top) * panelHeight;
            Color colour = kWorldColours[worldOf(n) % 6];
            if (!row.faults.empty() || !row.solved.won) colour = {0.1f, 0.1f, 0.1f, 1};
            Rect(r, {x, base + h / 2}, {std::max(1.0f, step - 0.8f), std::max(h, 0.8f)}, colour);
            if (n % 10 == 0) {
                Rect(r, {x, base + h + 3}, {2.5f, 2.5f}, kInk);  // a showpiece's mark
                Label(r, std::to_string(n), {x, base - 9}, 7);
            }
        }
        for (size_t w = 0; w < worlds.size(); ++w) {
            const int start = worlds[w];
            if (start < first || start > last) continue;
            const float x = left + step * (start - first);
            Rect(r, {x, base + panelHeight / 2 + 6}, {1.2f, panelHeight + 12}, kInk);
            Label(r, std::string(kWorldNames[w % 6]) + " from " + std::to_string(start),
                  {x + 32, base + panelHeight + 16}, 8, kInk);
        }
    }
    std::string faults = report.curveFaults.empty() ? "The curve keeps every rule of curve_rules.json."
                                                    : std::to_string(report.curveFaults.size()) +
                                                          " curve rule(s) broken: see `valdrune levels curve`.";
    Label(r, faults + "  Squares: every tenth level (a showpiece).", {0, -456}, 9);
}

}  // namespace

Status DrawCurvePng(const CampaignCheck::Report& report, const std::vector<int>& worlds, const std::string& path) {
    sdl::WindowOptions options;
    options.width = 1080;
    options.height = 1920;
    options.audio = false;
    options.vsync = false;
    options.screenshot = path;
    options.screenshotAfter = 0.05;
    options.title = "Valdrune difficulty curve";
    GameHost host;
    auto opened = sdl::Window::Open(options);
    if (!opened)
        return Fail("cannot open a window (" + opened.error() +
                    "); without a display run it offscreen: SDL_VIDEODRIVER=offscreen valdrune levels curve --png F");
    Build(report, worlds);
    if ((*opened)->Run(host) != 0) return Fail("cannot save " + path);
    return Ok();
}
