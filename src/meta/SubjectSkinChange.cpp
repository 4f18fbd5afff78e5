/*
 * Passes a figure's skin on to its observers through two lists: the observers to call, and the
 * live handles. A handle removes its observer when disposed, and a dying subject blanks its
 * handles so that they never reach back into it.
 */
#include "meta/SubjectSkinChange.h"

#include <algorithm>

Unsubscriber::Unsubscriber(SubjectSkinChange* subject, ISkinObserver* observer)
    : subject_(subject), observer_(observer) {}

void Unsubscriber::Dispose() {
    if (!subject_) return;
    SubjectSkinChange* s = subject_;
    // Cleared first, so a second call, such as the destructor's after an explicit Dispose, returns
    // at once.
    subject_ = nullptr;
    s->Remove(observer_);
    s->handles_.erase(std::remove(s->handles_.begin(), s->handles_.end(), this), s->handles_.end());
}

SubjectSkinChange::~SubjectSkinChange() {
    for (Unsubscriber* h : handles_) h->subject_ = nullptr;
}

std::unique_ptr<Unsubscriber> SubjectSkinChange::Subscribe(ISkinObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
    auto handle = std::make_unique<Unsubscriber>(this, observer);
    handles_.push_back(handle.get());
    return handle;
}

void SubjectSkinChange::Next(const SkinData& info) {
    // Walks a copy, since OnNext may subscribe or unsubscribe; the lookup skips observers removed
    // during this round.
    const std::vector<ISkinObserver*> now = observers_;
    for (ISkinObserver* o : now)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->OnNext(info);
}

void SubjectSkinChange::Remove(ISkinObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}
