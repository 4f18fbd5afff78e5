#include "shell/HomeBackdrop.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "ui/UiFactory.h"

namespace HomeBackdrop {

vd::GameObject* Build(vd::Transform& parent, const char* name) {
    vd::GameObject* root = vd::GameObject::Create(name, &parent);
    root->AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution;
    UiFactory::Fill(root->transform());
    vd::Transform& t = root->transform();
    vd::Image* sky = UiFactory::Panel(t, "Sky", {0, 0}, vd::Canvas::referenceResolution, "Background_HomeSky");
    UiFactory::Fill(sky->transform());
    vd::Image* scenery =
        UiFactory::Panel(t, "Scenery", {0, 0}, vd::Canvas::referenceResolution, "Background_HomeScenery");
    // The hills' picture starts 240 units above the layout's bottom edge and runs 300 below it.
    vd::Image* hills = UiFactory::Panel(t, "Hills", {0, -510}, {540, 540}, "Background_HomeHills");
    hills->transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    for (vd::Image* i : {sky, scenery, hills}) i->raycastTarget = false;
    return root;
}

}  // namespace HomeBackdrop
