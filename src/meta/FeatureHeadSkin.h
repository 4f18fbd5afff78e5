// The head ornament some hero skins wear (a halo, wings on the helmet): an
// observer of the figure's SubjectSkinChange that shows the ornament named by
// the skin's FeatureHead over the figure, or hides it for a skin without one.
// The ornament is worn art ("FeatureHead_<name>") drawn in the figure's own
// frame, so it follows every pose of the figure; it is one of the look's
// ornaments, which the figure's skeleton (dressing the gear every frame) leaves
// alone.
#pragma once

#include <memory>
#include <string>

#include "meta/SubjectSkinChange.h"
#include "platform/ActorLook.h"
#include "platform/Component.h"

class FeatureHeadSkin : public vd::Component, public ISkinObserver {
public:
    static constexpr const char* kArtPrefix = "FeatureHead_";

    SubjectSkinChange* provider = nullptr;  // default: the subject on this object
    vd::ActorLook* figure = nullptr;        // default: the look on this object

    void OnNext(const SkinData& info) override;
    void Unsubscribe();
    // The ornament shown now ("" when hidden).
    const std::string& Shown() const { return shown_; }

protected:
    void OnEnable() override;
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    void Hide();
    std::unique_ptr<Unsubscriber> handle_;
    std::string shown_;
};
