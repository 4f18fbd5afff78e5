/*
 * Looks the term up again at each setter call, and in LateUpdate when the revision differs from
 * the one last seen.
 */
#include "platform/LocalizationLabel.h"

#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"

namespace vd {

void LocalizationLabel::SetTerm(const std::string& term) {
    term_ = term;
    Refresh();
}

void LocalizationLabel::SetParameter(const std::string& name, const std::string& value) {
    parameters_[name] = value;
    Refresh();
}

void LocalizationLabel::Refresh() {
    // Noted even for an empty term, so LateUpdate does not refresh again every frame.
    revision_ = Localization::Revision();
    if (term_.empty()) return;
    text_ = Localization::GetTerm(term_, parameters_);
    if (Text* label = gameObject().GetComponent<Text>()) label->text = text_;
}

void LocalizationLabel::LateUpdate() {
    if (revision_ != Localization::Revision()) Refresh();
}

}  // namespace vd
