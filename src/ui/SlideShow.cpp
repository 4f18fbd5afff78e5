#include "ui/SlideShow.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Tweens.h"

void SlideShow::Start() {
    CheckButton();
    After(kMeasureDelay, [this] {
        if (!viewport || !content) return;
        const float view = PageLength();
        const float length = vertical ? content->sizeDelta.y : content->sizeDelta.x;
        max = view > 0 ? static_cast<int>(std::floor(length / view)) : 0;
        CheckButton();
    });
}

float SlideShow::PageLength() const {
    if (!viewport) return 0;
    return vertical ? viewport->sizeDelta.y : viewport->sizeDelta.x;
}

void SlideShow::CheckButton() {
    if (previousButton) previousButton->SetActive(current > 0);
    if (nextButton) nextButton->SetActive(current < max);
}

void SlideShow::OnClickNext() {
    if (content && current < max) {
        vd::Transform& t = content->transform();
        const vd::Vec3 p = t.localPosition();
        if (vertical) {
            vd::Tweens::DOLocalMoveY(t, p.y + PageLength(), duration)->SetTarget(this);
        } else {
            vd::Tweens::DOLocalMoveX(t, p.x - PageLength(), duration)->SetTarget(this);
        }
        ++current;
    }
    CheckButton();
}

void SlideShow::OnClickPrevious() {
    if (content && current > 0) {
        vd::Transform& t = content->transform();
        const vd::Vec3 p = t.localPosition();
        if (vertical) {
            vd::Tweens::DOLocalMoveY(t, p.y - PageLength(), duration)->SetTarget(this);
        } else {
            vd::Tweens::DOLocalMoveX(t, p.x + PageLength(), duration)->SetTarget(this);
        }
        --current;
    }
    CheckButton();
}

void SlideShow::OnDestroy() { vd::Tweens::Kill(this); }
