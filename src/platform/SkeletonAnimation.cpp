#include "platform/SkeletonAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ActorLook.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Time.h"

namespace vd {

namespace {
std::map<std::string, std::shared_ptr<const AnimationSet>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimationSet>> cache;
    return cache;
}
}  // namespace

const AnimationData* AnimationSet::Find(const std::string& animation) const {
    auto it = animations.find(animation);
    return it == animations.end() ? nullptr : &it->second;
}

bool AnimationSet::HasSkin(const std::string& skin) const {
    return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

Result<std::shared_ptr<const AnimationSet>> AnimationSet::Parse(const std::string& text, const std::string& source) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        return Fail(source + ": not valid JSON: " + e.what());
    }
    auto set = std::make_shared<AnimationSet>();
    set->name = source;
    if (!j.is_object() || !j.contains("animations") || !j["animations"].is_object())
        return Fail(source + ": \"animations\" must be an object of animation names");
    for (auto& [name, a] : j["animations"].items()) {
        const std::string where = source + ": animations." + name;
        if (!a.is_object() || !a.contains("duration") || !a["duration"].is_number())
            return Fail(where + ".duration: a number of seconds is required");
        AnimationData d;
        d.name = name;
        d.duration = a["duration"].get<float>();
        if (d.duration < 0) return Fail(where + ".duration: must not be negative");
        if (a.contains("loop")) {
            if (!a["loop"].is_boolean()) return Fail(where + ".loop: must be true or false");
            d.loop = a["loop"].get<bool>();
        }
        if (a.contains("events")) {
            if (!a["events"].is_array()) return Fail(where + ".events: must be a list");
            for (size_t i = 0; i < a["events"].size(); ++i) {
                const auto& e = a["events"][i];
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                    !e["time"].is_number())
                    return Fail(where + ".events[" + std::to_string(i) +
                                "]: needs a \"name\" text and a \"time\" number");
                AnimationEventData ev{e["name"].get<std::string>(), e["time"].get<float>()};
                if (ev.time < 0 || ev.time > d.duration + 1e-6f)
                    return Fail(where + ".events[" + std::to_string(i) + "].time: must lie within the duration");
                d.events.push_back(ev);
            }
            std::stable_sort(d.events.begin(), d.events.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
        }
        set->animations[name] = std::move(d);
    }
    if (j.contains("skins")) {
        if (!j["skins"].is_array()) return Fail(source + ": skins: must be a list of names");
        for (const auto& s : j["skins"]) {
            if (!s.is_string()) return Fail(source + ": skins: must be a list of names");
            set->skins.push_back(s.get<std::string>());
        }
    }
    return std::shared_ptr<const AnimationSet>(std::move(set));
}

std::shared_ptr<const AnimationSet> AnimationSet::Load(const std::string& kind) {
    auto& cache = Cache();
    if (auto it = cache.find(kind); it != cache.end()) return it->second;
    const std::string path = Paths::Asset("anims/" + kind + ".json");
    std::ifstream in(path);
    std::shared_ptr<const AnimationSet> set;
    if (!in) {
        Log::Warn("Animation set not found: " + path);
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        Result<std::shared_ptr<const AnimationSet>> parsed = Parse(ss.str(), path);
        if (!parsed) {
            Log::Warn("Bad animation set " + parsed.error());
        } else {
            set = *parsed;
            std::const_pointer_cast<AnimationSet>(set)->name = kind;
        }
    }
    cache[kind] = set;
    return set;
}

void AnimationSet::Register(const std::string& kind, std::shared_ptr<const AnimationSet> set) {
    Cache()[kind] = std::move(set);
}
void AnimationSet::ClearCache() { Cache().clear(); }

// --- AnimationState -------------------------------------------------------------

namespace {
// Where `track` stands, or would stand, in a list of tracks sorted by number.
template <typename Tracks>
auto PlaceIn(Tracks& tracks, int track) {
    return std::lower_bound(tracks.begin(), tracks.end(), track,
                            [](const auto& t, int wanted) { return t.first < wanted; });
}
}  // namespace

std::vector<AnimationState::Track>::iterator AnimationState::Place(int track) { return PlaceIn(tracks_, track); }

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (auto it = Place(track); it != tracks_.end() && it->first == track && it->second) {
        TrackEntryPtr old = it->second;
        End(*old);
    }
    auto e = std::make_shared<TrackEntry>();
    e->animationName = name;
    e->animation = set_ ? set_->Find(name) : nullptr;
    if (!e->animation)
        Log::Warn("Animation not found: \"" + name + "\" in set " + (set_ ? set_->name : std::string("(none)")));
    e->loop = loop;
    e->trackIndex = track;
    e->setFrame = GameHost::HasCurrent() ? GameHost::Current().frame() : 0;
    // Placed afresh: the end notice above may have changed the tracks.
    if (auto it = Place(track); it != tracks_.end() && it->first == track) it->second = e;
    else tracks_.insert(it, Track{track, e});
    started_.Raise(*e);
    return e;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    auto it = PlaceIn(tracks_, track);
    return it == tracks_.end() || it->first != track ? nullptr : it->second;
}

void AnimationState::ClearTrack(int track) {
    auto it = Place(track);
    if (it == tracks_.end() || it->first != track || !it->second) return;
    TrackEntryPtr old = it->second;
    tracks_.erase(it);
    End(*old);
}

void AnimationState::End(TrackEntry& e) {
    if (e.ended) return;
    e.ended = true;
    ended_.Raise(e);
}

namespace {
// Whether an event at `time` lies in the part [a, b] of a loop (a itself only with `includeStart`).
bool InRange(float time, float a, float b, bool includeStart) {
    return includeStart ? (time >= a && time <= b) : (time > a && time <= b);
}
bool AnyEventIn(const AnimationData* animation, float a, float b, bool includeStart) {
    if (!animation) return false;
    for (const auto& ev : animation->events)
        if (InRange(ev.time, a, b, includeStart)) return true;
    return false;
}

// Whether advancing `e` from `from` to `to` sends no notice at all. It works out the same
// ranges as Step, so the two never disagree.
bool Quiet(const TrackEntry& e, float from, float to) {
    const float duration = e.Duration();
    if (!e.loop || duration <= 0) {
        if (e.completedOnce) return true;
        return !(to >= duration) && !AnyEventIn(e.animation, from, std::min(to, duration), from == 0);
    }
    const double d = duration;
    const long first = static_cast<long>(std::floor(from / d));
    const long last = static_cast<long>(std::floor(to / d));
    if (first != last) return false;  // a loop completes
    const double base = static_cast<double>(first) * d;
    return !AnyEventIn(e.animation, static_cast<float>(from - base), static_cast<float>(to - base), from == 0);
}
}  // namespace

void AnimationState::Update(float dt, uint64_t frame) {
    dt *= timeScale;
    if (tracks_.empty()) return;
    // Nearly every frame no entry sends a notice: those are only moved on. From the first entry
    // that sends one, the rest of the walk is done by Step, which is ready for handlers changing
    // the tracks (nothing could change them before).
    size_t index = 0;
    for (auto& [t, entry] : tracks_) {
        TrackEntry& e = *entry;
        if (!e.ended && e.setFrame != frame) {
            const float to = e.trackTime + dt;
            if (!Quiet(e, e.trackTime, to)) {
                Step(index, dt, frame);
                return;
            }
            e.trackTime = to;
        }
        ++index;
    }
}

void AnimationState::Step(size_t skip, float dt, uint64_t frame) {
    // Handlers may replace entries: walk a copy of the entries present now (from the one at
    // `skip` in track order) and pass over an entry once it has ended. One added meanwhile
    // waits for the next frame. A figure nearly always plays on one or two tracks, so the copy
    // is held without an allocation.
    constexpr size_t kHeld = 4;
    std::array<TrackEntryPtr, kHeld> held;
    std::vector<TrackEntryPtr> more;
    size_t count = 0;
    size_t index = 0;
    for (auto& [t, e] : tracks_) {
        if (index++ < skip) continue;
        if (count < kHeld) held[count] = e;
        else more.push_back(e);
        ++count;
    }
    for (size_t i = 0; i < count; ++i) {
        const TrackEntryPtr& e = i < kHeld ? held[i] : more[i - kHeld];
        if (e->ended || e->setFrame == frame) continue;
        const float duration = e->Duration();
        const float from = e->trackTime;
        const float to = from + dt;
        e->trackTime = to;
        auto fireRange = [&](float a, float b, bool includeStart) {
            if (!e->animation) return;
            for (const auto& ev : e->animation->events) {
                if (e->ended) return;
                if (!InRange(ev.time, a, b, includeStart)) continue;
                AnimationEvent fired{ev.name, ev.time};
                event_.Raise(*e, fired);
            }
        };
        auto complete = [&]() {
            e->completedOnce = true;
            completed_.Raise(*e);
        };
        if (!e->loop || duration <= 0) {
            if (e->completedOnce) continue;
            fireRange(from, std::min(to, duration), from == 0);
            if (!e->ended && to >= duration) complete();
            continue;
        }
        // A looping entry: walk, by whole loop numbers, the loops this step passes through.
        const double d = duration;
        const long first = static_cast<long>(std::floor(from / d));
        const long last = static_cast<long>(std::floor(to / d));
        for (long k = first; k <= last && k - first < 10000 && !e->ended; ++k) {
            const double base = static_cast<double>(k) * d;
            const float a = k == first ? static_cast<float>(from - base) : 0.0f;
            const float b = k == last ? static_cast<float>(to - base) : duration;
            fireRange(a, b, k == first ? from == 0 : true);
            if (k < last && !e->ended) complete();
        }
    }
}

Connection AnimationState::OnStart(EntryHandler h) { return started_.Connect(std::move(h)); }
Connection AnimationState::OnEnd(EntryHandler h) { return ended_.Connect(std::move(h)); }
// A handler that replaces the entry ends its notice: the handlers after it skip the ended entry.
Connection AnimationState::OnEvent(EventHandler h) {
    return event_.Connect([h = std::move(h)](TrackEntry& e, const AnimationEvent& fired) {
        if (!e.ended) h(e, fired);
    });
}
Connection AnimationState::OnComplete(EntryHandler h) {
    return completed_.Connect([h = std::move(h)](TrackEntry& e) {
        if (!e.ended) h(e);
    });
}

// --- SkeletonAnimation ---------------------------------------------------------------

void SkeletonAnimation::UseSet(std::shared_ptr<const AnimationSet> set) {
    state_ = std::make_unique<AnimationState>(std::move(set));
    historyListener_ = state_->OnStart([this](TrackEntry& e) {
        if (e.trackIndex != 0) return;
        history_.push_back(e.animationName);
        if (auto* look = gameObject().GetComponent<ActorLook>()) look->Play(e.animationName, e.loop, e.Duration());
    });
}

void SkeletonAnimation::Awake() {
    if (!state_) {
        auto set = kind.empty() ? nullptr : AnimationSet::Load(kind);
        UseSet(set);
    }
    if (!initialSkin.empty()) skeleton.SetSkin(initialSkin);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, true);
}

void SkeletonAnimation::Update() {
    if (state_) state_->Update(Time::deltaTime(), GameHost::Current().frame());
    // The renderer draws the figure from its look: the worn skins and the colour.
    // The look beside it is looked up again only once the object tree has changed (adding or
    // destroying any component moves the tree's version), so it is never one already gone.
    if (!lookSearched_ || lookVersion_ != GameObject::treeVersion()) {
        look_ = gameObject().GetComponent<ActorLook>();
        lookVersion_ = GameObject::treeVersion();
        lookSearched_ = true;
    }
    if (ActorLook* look = look_) {
        // Written only when they differ: the skins nearly never change from frame to frame.
        const auto& parts = skeleton.skin().parts;
        if (!parts.empty()) {
            if (look->skin != parts.back()) look->skin = parts.back();
            if (!std::equal(look->attachments.begin(), look->attachments.end(), parts.begin(), parts.end() - 1))
                look->attachments.assign(parts.begin(), parts.end() - 1);
        }
        look->color = skeleton.color;
    }
}

std::string SkeletonAnimation::CurrentAnimationName() const {
    if (!state_) return "";
    auto e = state_->GetCurrent(0);
    return e ? e->animationName : "";
}

}  // namespace vd
