// The skeletal-animation stand-in. There is no skeletal runtime here: an actor
// plays named animations from an animation set (content under assets/anims/,
// one JSON file per actor kind), each with a duration, a loop flag and named
// events at given times (the hit and end events of attacks, for instance).
// An AnimationState plays one animation per track (the game uses track 0),
// reports start, event, complete and end notices, and records the mix
// duration. The Skeleton records the skin by name or a combined skin made of
// several named skins, and a colour; the renderer draws them as a look.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Result.h"
#include "platform/Signal.h"

namespace vd {

struct AnimationEventData {
    std::string name;
    float time = 0;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    bool loop = false;                       // the set's own loop flag: what the animation was drawn for
    std::vector<AnimationEventData> events;  // sorted by time
};

// An actor kind's animations and skins, read from assets/anims/<kind>.json:
//   {"animations": {"Attack": {"duration": 0.8, "loop": false,
//                              "events": [{"name": "OnBullet", "time": 0.4}]}},
//    "skins": ["default", "Sword1"]}
class AnimationSet {
public:
    std::string name;
    std::map<std::string, AnimationData> animations;
    std::vector<std::string> skins;

    const AnimationData* Find(const std::string& animation) const;
    bool HasSkin(const std::string& skin) const;

    // Parses a set; bad input fails with what and where.
    static Result<std::shared_ptr<const AnimationSet>> Parse(const std::string& text, const std::string& source);
    // The set of an actor kind, loaded once from the content folder and kept;
    // a missing or bad file is logged and gives nullptr.
    static std::shared_ptr<const AnimationSet> Load(const std::string& kind);
    // Puts a set in the cache under `kind` (tests and tools).
    static void Register(const std::string& kind, std::shared_ptr<const AnimationSet> set);
    static void ClearCache();
};

struct AnimationEvent {
    std::string name;
    float time = 0;
};

// One animation playing on a track.
class TrackEntry {
public:
    std::string animationName;
    const AnimationData* animation = nullptr;  // null when the set lacks the name
    bool loop = false;
    float mixDuration = 0.2f;
    float trackTime = 0;  // seconds since it began
    int trackIndex = 0;
    bool completedOnce = false;
    float Duration() const { return animation ? animation->duration : 0; }

private:
    friend class AnimationState;
    uint64_t setFrame = 0;
    bool ended = false;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// Plays animations of one set and sends the notices: start, event, complete and
// end. Each On... connects a handler and hands back the Connection that keeps
// it connected. Handlers of a notice run in the order they were connected; one
// disconnected while the notice is sent (by itself or another handler) is not
// called by it, and one connected meanwhile waits for the next notice. Once a
// handler has replaced or cleared the entry, the remaining handlers get no more
// of its event or complete notices.
class AnimationState {
public:
    using EntryHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const AnimationEvent&)>;

    explicit AnimationState(std::shared_ptr<const AnimationSet> set) : set_(std::move(set)) {}

    // Starts `name` on the track at once, replacing what played there.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr GetCurrent(int track) const;
    void ClearTrack(int track);
    // Advances every track by `dt` seconds (an entry set this frame waits for the next).
    void Update(float dt, uint64_t frame);
    float timeScale = 1;

    [[nodiscard]] Connection OnStart(EntryHandler h);
    [[nodiscard]] Connection OnEvent(EventHandler h);
    [[nodiscard]] Connection OnComplete(EntryHandler h);
    [[nodiscard]] Connection OnEnd(EntryHandler h);
    const AnimationSet* set() const { return set_.get(); }

private:
    void End(TrackEntry& e);
    // Advances the entries from the `skip`-th on, sending their notices.
    void Step(size_t skip, float dt, uint64_t frame);
    std::shared_ptr<const AnimationSet> set_;
    // The entries playing, by track number in increasing order (a figure has one or two).
    using Track = std::pair<int, TrackEntryPtr>;
    std::vector<Track>::iterator Place(int track);
    std::vector<Track> tracks_;
    Signal<TrackEntry&> started_, completed_, ended_;
    Signal<TrackEntry&, const AnimationEvent&> event_;
};

// The look of a figure: a skin by name, or a combined skin of several skins.
class Skeleton {
public:
    struct Skin {
        std::string name;
        std::vector<std::string> parts;  // the named skins combined into it, in order
    };
    Color color = Color::White();
    const Skin& skin() const { return skin_; }
    void SetSkin(const std::string& name) { skin_ = Skin{name, {name}}; }
    void SetSkin(Skin combined) { skin_ = std::move(combined); }
    void SetSlotsToSetupPose() { ++setupPoseResets_; }
    int setupPoseResets() const { return setupPoseResets_; }

private:
    Skin skin_{"default", {"default"}};
    int setupPoseResets_ = 0;
};

// A world-space animated figure: loads its set by kind when it wakes and
// advances its state every frame.
class SkeletonAnimation : public Component {
public:
    std::string kind;               // the animation set to load (assets/anims/<kind>.json)
    std::string startingAnimation;  // played looped when it wakes, if set
    std::string initialSkin;        // the skin to wear when it wakes, if set
    Skeleton skeleton;

    // Null until the component has woken (or when its set failed to load).
    AnimationState* AnimationStateOrNull() const { return state_.get(); }
    const AnimationSet* set() const { return state_ ? state_->set() : nullptr; }
    // The name of the animation on track 0, or "".
    std::string CurrentAnimationName() const;
    // Every animation started on track 0 since waking, oldest first (for tests and tools).
    const std::vector<std::string>& History() const { return history_; }
    // Gives the figure a set directly (before or after waking).
    void UseSet(std::shared_ptr<const AnimationSet> set);

    virtual bool IsUI() const { return false; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<AnimationState> state_;
    std::vector<std::string> history_;
    Connection historyListener_;
    class ActorLook* look_ = nullptr;
    uint64_t lookVersion_ = 0;
    bool lookSearched_ = false;
};

// The UI variant of the figure (screens and popups).
class SkeletonGraphic : public SkeletonAnimation {
public:
    bool IsUI() const override { return true; }
};

}  // namespace vd
