// Attached to a language choice of the language picker: knows its language,
// whether that language is the one in force, and puts it in force.
#pragma once

#include <string>

#include "platform/Component.h"

namespace vd {

class LocalizationLanguageSetter : public Component {
public:
    std::string language;  // code of a loaded term table, such as "fr"

    bool IsCurrent() const;
    // Puts `language` in force (and stores the choice); false when no table exists for it.
    bool Apply() const;
    // The language's own name, for the choice's label.
    std::string DisplayName() const;
};

}  // namespace vd
