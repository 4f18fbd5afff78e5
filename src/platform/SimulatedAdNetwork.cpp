#include "platform/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/AdSettings.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

namespace vd {
namespace {
// Never destroyed: networks held by other statics (the ad services' slots) are destroyed
// at exit after a list made later would be, and they leave the list as they go.
std::vector<SimulatedAdNetwork*>& Networks() {
    static auto* all = new std::vector<SimulatedAdNetwork*>();
    return *all;
}
// Draws a chance; 0 never and 1 always hit, whatever the generator gives.
bool Chance(double p) { return p >= 1 || (p > 0 && Random::Value() < p); }
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(std::string network, std::string displayName)
    : network_(std::move(network)),
      displayName_(std::move(displayName)),
      alive_(std::make_shared<SimulatedAdNetwork*>(this)) {
    Networks().push_back(this);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    *alive_ = nullptr;
    auto& all = Networks();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::string SimulatedAdNetwork::Key(AdKind kind, const std::string& unit) {
    // The kind is part of the key, so one unit name used for two kinds has two separate slots.
    return std::string(AdKindName(kind)) + ":" + unit;
}

double SimulatedAdNetwork::Now() { return Time::unscaledTime(); }

void SimulatedAdNetwork::Later(double seconds, std::function<void()> action) {
    if (!GameHost::HasCurrent()) return;  // no frame loop: nothing can happen later
    // Actions capture the network's raw pointer, so they run only while it lives: the weak pointer
    // expires with alive_, and the destructor clears the pointer inside it.
    std::weak_ptr<SimulatedAdNetwork*> alive = alive_;
    Tweens::DelayedCall(
        static_cast<float>(seconds),
        [alive, action = std::move(action)] {
            if (auto p = alive.lock(); p && *p) action();
        },
        true);
}

void SimulatedAdNetwork::Emit(Notice n) {
    if (sink_) sink_(n);
}

void SimulatedAdNetwork::Load(AdKind kind, const std::string& unit) {
    Slot& slot = slots_[Key(kind, unit)];
    slot.kind = kind;
    // A repeated call during a load, or while an ad is waiting, is neither recorded nor answered
    // with an event.
    if (slot.loading || slot.loaded) return;
    slot.loading = true;
    calls_.push_back({"load", kind, unit, Now()});
    const AdFill fill = AdSettings::FillFor(network_, kind);
    const int attempt = slot.loadsDone++;
    // The outcome is drawn now and reported after the latency. With loadFailures at 2, attempts 0
    // and 1 fail for certain, and attempt 2 is the first to depend on the fill chance.
    const bool fails = attempt < fill.loadFailures || !Chance(fill.fill);
    Later(fill.latency, [this, kind, unit, fails, attempt, fill] {
        Slot& s = slots_[Key(kind, unit)];
        // Cleared before the event goes out, so a listener can call Load again from its LoadFailed
        // handler.
        s.loading = false;
        if (fails) {
            const std::string why = attempt < fill.loadFailures
                                        ? "simulated load failure " + std::to_string(attempt + 1) + " of " +
                                              std::to_string(fill.loadFailures)
                                        : "no fill";
            Emit({Event::LoadFailed, kind, unit, why});
            return;
        }
        s.loaded = true;
        Emit({Event::Loaded, kind, unit, ""});
    });
}

bool SimulatedAdNetwork::IsReady(AdKind kind, const std::string& unit) const {
    auto it = slots_.find(Key(kind, unit));
    return it != slots_.end() && it->second.loaded;
}

// Returns false only when no ad was loaded. A display failure still returns true and uses up the
// ad; the reason travels in the DisplayFailed event.
bool SimulatedAdNetwork::Show(AdKind kind, const std::string& unit) {
    auto it = slots_.find(Key(kind, unit));
    if (it == slots_.end() || !it->second.loaded) {
        calls_.push_back({"show-none", kind, unit, Now()});
        return false;
    }
    calls_.push_back({"show", kind, unit, Now()});
    Slot& slot = it->second;
    slot.loaded = false;  // a shown (or failed) ad is used up
    const AdFill fill = AdSettings::FillFor(network_, kind);
    // Counted before the screen check, so a show blocked by another ad also uses up one of the
    // planned displayFailures.
    const int attempt = slot.showsDone++;
    std::string failure;
    if (OnScreen().network) failure = "another ad is on screen";
    else if (attempt < fill.displayFailures) failure = "simulated display failure";
    else if (Chance(fill.displayFailRate)) failure = "the ad could not be displayed";
    if (!failure.empty()) {
        Later(0, [this, kind, unit, failure] { Emit({Event::DisplayFailed, kind, unit, failure}); });
        return true;
    }
    // Ties the end timer to this one showing. If a 5 s ad is closed after 2 s and another starts
    // at 3 s, the first timer finds a different serial at 5 s and leaves the new ad running.
    const uint64_t serial = ++showSerial_;
    showing_ = std::make_unique<Showing>(
        Showing{kind, unit, Now(), fill.duration, false, fill.autoClose, fill.reward, serial});
    Later(0, [this, kind, unit] { Emit({Event::Displayed, kind, unit, ""}); });
    Later(fill.duration, [this, serial] {
        if (showing_ && showing_->serial == serial) FinishRun();
    });
    return true;
}

void SimulatedAdNetwork::FinishRun() {
    showing_->ran = true;
    // Copied because a listener may call Close during an Emit, which frees showing_. The checks
    // below then skip the reward and the automatic close.
    const Showing s = *showing_;
    Emit({Event::RevenuePaid, s.kind, s.unit, "", s.kind == AdKind::Rewarded ? 0.02 : 0.01});
    if (showing_ && s.kind == AdKind::Rewarded && s.reward) Emit({Event::Rewarded, s.kind, s.unit, ""});
    if (showing_ && s.autoClose) Close();
}

void SimulatedAdNetwork::Close() {
    if (!showing_) return;
    const Showing s = *showing_;
    // Emptied before Hidden is sent, so a listener can show the next ad at once without finding
    // this one still on screen.
    showing_.reset();
    Emit({Event::Hidden, s.kind, s.unit, s.ran ? "" : "closed before the end"});
}

void SimulatedAdNetwork::SetBannerVisible(const std::string& unit, bool visible) {
    bannerUnit_ = unit;
    bannerVisible_ = visible;
}

// A banner may be made visible before it has loaded; it then counts as visible from the moment its
// load succeeds.
bool SimulatedAdNetwork::BannerVisible() const { return bannerVisible_ && IsReady(AdKind::Banner, bannerUnit_); }

void SimulatedAdNetwork::ClickBanner() {
    if (BannerVisible()) Emit({Event::Clicked, AdKind::Banner, bannerUnit_, ""});
}

SimulatedAdNetwork::Screen SimulatedAdNetwork::OnScreen() {
    for (SimulatedAdNetwork* n : Networks())
        if (n->showing_) {
            const Showing& s = *n->showing_;
            return {n,      s.kind,
                    s.unit, std::max(0.0, s.startedAt + s.duration - Now()),
                    true,   std::max(0.0, Now() - s.startedAt)};
        }
    return {};
}

SimulatedAdNetwork* SimulatedAdNetwork::VisibleBanner() {
    for (SimulatedAdNetwork* n : Networks())
        if (n->BannerVisible()) return n;
    return nullptr;
}

void SimulatedAdNetwork::CloseOnScreen() {
    if (SimulatedAdNetwork* n = OnScreen().network) n->Close();
}

void SimulatedAdNetwork::ClickOnScreen() {
    // OnScreen names a network only while its showing_ is set, so the pointer can be read here.
    if (SimulatedAdNetwork* n = OnScreen().network) n->Emit({Event::Clicked, n->showing_->kind, n->showing_->unit, ""});
}

}  // namespace vd
