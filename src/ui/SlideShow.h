// A paged strip: `content` is wider (or, when `vertical`, taller) than its
// `viewport`, and the next and previous buttons move it one viewport length at a
// time. The last page is `max`, the whole number of viewports the content spans
// beyond the first, worked out half a second after the start once the content
// has its size; each button shows only while there is a page on its side.
#pragma once

#include "platform/Component.h"

namespace vd {
class RectTransform;
class GameObject;
}  // namespace vd

class SlideShow : public vd::Component {
public:
    vd::RectTransform* viewport = nullptr;
    vd::RectTransform* content = nullptr;
    float duration = 0.3f;
    bool vertical = false;
    vd::GameObject* previousButton = nullptr;
    vd::GameObject* nextButton = nullptr;
    int max = 1;
    int current = 0;

    static constexpr float kMeasureDelay = 0.5f;

    void OnClickNext();
    void OnClickPrevious();
    void CheckButton();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float PageLength() const;
};
