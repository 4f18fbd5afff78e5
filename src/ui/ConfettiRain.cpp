#include "ui/ConfettiRain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace {
// With a duration of 4 the fade starts at 3.4 s, is at half at 3.7 s and reaches zero at 4 s.
constexpr float kFadeTime = 0.6f;
}  // namespace

void ConfettiRain::Awake() {
    pieces_.resize(static_cast<size_t>(std::max(0, count)));
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        p.object = vd::GameObject::Create("Paper" + std::to_string(i), &transform());
        p.object->AddComponent<vd::RectTransform>()->sizeDelta = pieceSize;
        p.image = p.object->AddComponent<vd::Image>();
        // The paper covers the whole view, so it must let taps through to the buttons below.
        p.image->raycastTarget = false;
        if (!colors.empty()) p.image->color = colors[i % colors.size()];
        p.object->SetActive(false);
    }
}

float ConfettiRain::Next(float from, float to) {
    // A small stream of its own, enough for scattering paper: drawing from the game's seeded
    // random numbers would change what a seed plays after a win.
    seed_ = seed_ * 1664525u + 1013904223u;
    // The upper 24 bits become a fraction below 1, as the low bits of such a generator repeat
    // quickly. A half-way value of 8388608 turns Next(-40, 40) into 0.
    return from + (to - from) * static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ConfettiRain::OnEnable() {
    elapsed_ = 0;
    // The paper falls over the whole screen, whatever its shape.
    const vd::Canvas* canvas = vd::Canvas::ScreenCanvasOf(gameObject());
    half_ = (canvas ? canvas->Size() : vd::Canvas::referenceResolution) * 0.5f;
    for (Piece& p : pieces_) {
        p.position = {Next(-half_.x, half_.x), half_.y + Next(10, 200)};
        p.velocity = {Next(-40, 40), -Next(230, 380)};
        p.delay = Next(0, 0.9f);
        p.age = 0;
        p.spin = Next(-360, 360);
        p.sway = Next(15, 45);
        p.turn = Next(4, 9);
        p.phase = Next(0, 6.2832f);
        p.falling = true;
        p.object->SetActive(false);
    }
}

void ConfettiRain::OnDisable() {
    for (Piece& p : pieces_) {
        p.falling = false;
        if (p.object) p.object->SetActive(false);
    }
}

void ConfettiRain::Update() {
    const float dt = vd::Time::deltaTime();
    elapsed_ += dt;
    // Everything still in the air fades out over the shower's last moments.
    const float fade = std::clamp((duration - elapsed_) / kFadeTime, 0.0f, 1.0f);
    for (Piece& p : pieces_) {
        if (!p.falling) continue;
        if (elapsed_ < p.delay) continue;
        p.age += dt;
        p.position = p.position + p.velocity * dt;
        if (p.position.y < -half_.y - pieceSize.y || fade <= 0) {
            p.falling = false;
            p.object->SetActive(false);
            continue;
        }
        p.object->SetActive(true);
        Place(p);
        p.image->color.a = fade;
    }
}

void ConfettiRain::Place(Piece& p) {
    vd::Transform& t = p.object->transform();
    // The sway is added to the drawn x and not to p.position, so it cannot build up from frame to
    // frame.
    const float x = p.position.x + std::sin(p.age * 2.5f + p.phase) * p.sway;
    t.SetLocalPosition({x, p.position.y, 0});
    // 57.3 turns the phase from radians into degrees; spin is already in degrees per second.
    t.SetLocalRotationZ(p.phase * 57.3f + p.spin * p.age);
    // Paper turning over: its width swings through zero and back.
    const float w = std::cos(p.age * p.turn + p.phase);
    // Widths near zero are held at 0.15 with their sign, so a piece seen edge-on stays a thin
    // strip: 0.05 becomes 0.15 and -0.05 becomes -0.15.
    t.SetLocalScale({std::fabs(w) < 0.15f ? (w < 0 ? -0.15f : 0.15f) : w, 1, 1});
}

// Pieces still waiting for their delay count too, as OnEnable marks them all as falling.
int ConfettiRain::FallingCount() const {
    return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.falling; }));
}
