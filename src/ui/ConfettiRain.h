// The win celebration: a shower of coloured paper pieces over the whole view.
// Each time its object is shown, the pieces start above the top edge and fall,
// swaying, spinning and turning over like paper, until they leave the bottom
// or fade out at the end of the shower. Hidden, it draws nothing. The pieces
// are plain interface rectangles, so the object sits on (or under) a screen
// canvas; it takes no taps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Math.h"

class ConfettiRain : public vd::Component {
public:
    int count = 80;              // pieces in one shower
    float duration = 4;          // seconds until the last pieces have faded
    vd::Vec2 pieceSize{12, 20};  // canvas units
    std::vector<vd::Color> colors{{0.96f, 0.26f, 0.21f, 1}, {1.0f, 0.76f, 0.03f, 1},  {0.30f, 0.69f, 0.31f, 1},
                                  {0.13f, 0.59f, 0.95f, 1}, {0.91f, 0.12f, 0.39f, 1}, {0.61f, 0.15f, 0.69f, 1}};

    // Pieces still falling in the current shower.
    int FallingCount() const;
    struct Piece {
        vd::GameObject* object = nullptr;
        vd::Image* image = nullptr;
        vd::Vec2 position, velocity;
        float delay = 0, age = 0, spin = 0, sway = 0, turn = 0, phase = 0;
        bool falling = false;
    };
    const std::vector<Piece>& Pieces() const { return pieces_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Next(float from, float to);
    void Place(Piece& p);

    std::vector<Piece> pieces_;
    float elapsed_ = 0;
    uint32_t seed_ = 0x9e3779b9u;  // the paper's own stream: the game's random choices are left alone
    vd::Vec2 half_{270, 480};      // half the screen canvas's size in units, taken as the shower starts
};
