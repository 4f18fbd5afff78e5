// The small observer path that lets secondary displays follow a character's
// skin: one SubjectSkinChange per figure, to which observers (the head
// ornament, for one) subscribe. Subscribe hands back an Unsubscriber whose
// Dispose (or destruction) takes the observer off the list again.
#pragma once

#include <memory>
#include <vector>

#include "data/SkinResources.h"
#include "platform/Component.h"

// Something that wants to hear of a figure's skin.
class ISkinObserver {
public:
    virtual ~ISkinObserver() = default;
    virtual void OnNext(const SkinData& info) = 0;
    virtual void OnCompleted() {}
    virtual void OnError() {}
};

class SubjectSkinChange;

// The handle of one subscription; disposing it (or dropping it) unsubscribes.
class Unsubscriber {
public:
    Unsubscriber(SubjectSkinChange* subject, ISkinObserver* observer);
    ~Unsubscriber() { Dispose(); }
    Unsubscriber(const Unsubscriber&) = delete;
    Unsubscriber& operator=(const Unsubscriber&) = delete;
    void Dispose();

private:
    friend class SubjectSkinChange;
    SubjectSkinChange* subject_;
    ISkinObserver* observer_;
};

class SubjectSkinChange : public vd::Component {
public:
    ~SubjectSkinChange() override;
    // Adds the observer once (a second subscription of the same observer adds nothing).
    std::unique_ptr<Unsubscriber> Subscribe(ISkinObserver* observer);
    // Tells every observer, in subscription order.
    void Next(const SkinData& info);
    int ObserverCount() const { return static_cast<int>(observers_.size()); }

private:
    friend class Unsubscriber;
    void Remove(ISkinObserver* observer);
    std::vector<ISkinObserver*> observers_;
    std::vector<Unsubscriber*> handles_;  // so handles outliving the subject do nothing
};
