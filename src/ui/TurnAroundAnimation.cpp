#include "ui/TurnAroundAnimation.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

void TurnAroundAnimation::Start() {
    auto seq = vd::Tweens::MakeSequence();
    seq->Append(vd::Tweens::DORotateZ(transform(), 360, kTurnSeconds, vd::RotateMode::FastBeyond360)
                    ->SetEase(vd::Ease::Linear));
    seq->SetLoops(-1)->SetTarget(this)->SetLink(&gameObject());
    sequence_ = seq;
}

void TurnAroundAnimation::OnDestroy() {
    vd::Tweens::Kill(this);
    sequence_.reset();
}
