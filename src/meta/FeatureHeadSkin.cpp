#include "meta/FeatureHeadSkin.h"

#include <algorithm>

#include "platform/GameObject.h"

void FeatureHeadSkin::OnEnable() {
    if (!provider) provider = gameObject().GetComponent<SubjectSkinChange>();
    if (!figure) figure = gameObject().GetComponent<vd::ActorLook>();
    // The handle is tested so that a second enable does not subscribe twice; Unsubscribe resets
    // it, so a later enable subscribes anew.
    if (provider && !handle_) handle_ = provider->Subscribe(this);
}

void FeatureHeadSkin::Unsubscribe() {
    if (handle_) handle_->Dispose();
    handle_.reset();
}

void FeatureHeadSkin::Hide() {
    if (!figure || shown_.empty()) return shown_.clear();
    auto& worn = figure->ornaments;
    worn.erase(std::remove(worn.begin(), worn.end(), kArtPrefix + shown_), worn.end());
    shown_.clear();
}

void FeatureHeadSkin::OnNext(const SkinData& info) {
    Hide();
    if (info.FeatureHead.empty() || !figure) return;
    shown_ = info.FeatureHead;
    figure->ornaments.push_back(kArtPrefix + shown_);
}
