/*
 * Passes its language code on to Localization at each call and keeps no copy of the language in
 * force.
 */
#include "platform/LocalizationLanguageSetter.h"

#include "platform/Localization.h"

namespace vd {

bool LocalizationLanguageSetter::IsCurrent() const { return Localization::CurrentLanguage() == language; }
bool LocalizationLanguageSetter::Apply() const { return Localization::SetCurrentLanguage(language); }
std::string LocalizationLanguageSetter::DisplayName() const { return Localization::LanguageName(language); }

}  // namespace vd
