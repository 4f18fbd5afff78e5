// The one way to reach an object the game has once: a scene controller, the
// popup or sound controller, the ads manager, the level's windows. A class
// derives from Singleton<T> (a component usually derives from vd::Component as
// well) and every object of it registers itself while it exists; Instance() is
// the newest one alive, or with FirstStays the oldest, so a second ads manager
// made by a later scene never takes the first one's place. No search and no
// manual registration: an object stops being the instance when it is freed, or
// earlier if it calls Unregister (a tutorial that is finished, for instance).
//
//     class PopupController : public vd::Component, public vd::Singleton<PopupController> { ... };
//     if (PopupController* popups = PopupController::Instance()) ...
//
// Tests start clean with Singletons::ResetAll(), which forgets every instance.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace vd {

// Which of several live objects of a type is the instance.
enum class SingletonRule { NewestWins, FirstStays };

class Singletons {
public:
    Singletons() = delete;
    // Forgets every registered object of every type (tests only): Instance() is
    // then null for each type until a new object registers.
    static void ResetAll() {
        for (const auto& reset : Resets()) reset();
    }

    // Each type's list adds its own reset once, the first time an object registers.
    static void Track(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

private:
    static std::vector<std::function<void()>>& Resets() {
        static std::vector<std::function<void()>> resets;
        return resets;
    }
};

template <typename T, SingletonRule Rule = SingletonRule::NewestWins>
class Singleton {
public:
    // The instance, or null when no object of T exists.
    static T* Instance() {
        if (live_.empty()) return nullptr;
        return static_cast<T*>(Rule == SingletonRule::NewestWins ? live_.back() : live_.front());
    }
    // True when this object is the one Instance() returns.
    bool IsInstance() const {
        return !live_.empty() && (Rule == SingletonRule::NewestWins ? live_.back() : live_.front()) == this;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() {
        static const bool tracked = (Singletons::Track([] { live_.clear(); }), true);
        (void)tracked;
        live_.push_back(this);
    }
    ~Singleton() { Unregister(); }
    // Stops being (or becoming again) the instance before this object is freed.
    void Unregister() { std::erase(live_, this); }

private:
    // Held as the base, so registering in the base constructor needs no cast.
    static inline std::vector<Singleton*> live_;
};

}  // namespace vd
