#include "flow/SlicerTrail.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Graphics.h"

void SlicerTrail::Awake() {
    auto* glint = gameObject().AddComponent<vd::SpriteRenderer>();
    glint->sprite = "Slicer";
    glint->sortingOrder = kSortingOrder + 1;
    for (int i = 0; i < kLength; ++i) {
        vd::GameObject* o = vd::GameObject::Create("SlicerTrail" + std::to_string(i), &transform());
        auto* mark = o->AddComponent<vd::SpriteRenderer>();
        mark->sprite = "SlicerTrail";
        mark->sortingOrder = kSortingOrder;
        const float k = 1.0f - static_cast<float>(i + 1) / (kLength + 1);
        mark->color = {1, 1, 1, 0.95f * k};
        o->transform().SetLocalScale({0.3f + 0.7f * k, 0.3f + 0.7f * k, 1});
        marks_.push_back(mark);
    }
}

void SlicerTrail::OnEnable() {
    history_.assign(kLength + 1, transform().position());
    Place();
}

void SlicerTrail::LateUpdate() {
    history_.insert(history_.begin(), transform().position());
    history_.resize(kLength + 1);
    Place();
}

void SlicerTrail::Place() {
    for (size_t i = 0; i < marks_.size() && i + 1 < history_.size(); ++i)
        marks_[i]->transform().SetPosition(history_[i + 1]);
}
