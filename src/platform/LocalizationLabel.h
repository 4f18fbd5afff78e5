// Puts a localised term on the Text label of its object: the term, its named
// parameters, and a refresh whenever the term, a parameter or the language in
// force changes. With an empty term the label's text is left alone.
#pragma once

#include <map>
#include <string>

#include "platform/Component.h"

namespace vd {

class LocalizationLabel : public Component {
public:
    const std::string& Term() const { return term_; }
    void SetTerm(const std::string& term);
    void SetParameter(const std::string& name, const std::string& value);
    // The text the label shows now (also written to the Text component).
    const std::string& CurrentText() const { return text_; }
    // Writes the term's text to the label at once.
    void Refresh();

protected:
    void Awake() override { Refresh(); }
    void LateUpdate() override;

private:
    std::string term_;
    std::map<std::string, std::string> parameters_;
    std::string text_;
    int revision_ = -1;
};

}  // namespace vd
