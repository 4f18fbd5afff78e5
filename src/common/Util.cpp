#include "common/Util.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>

#include "data/Data.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/Transform.h"

namespace {
// "{0:00}": at least two digits, with the minus sign of a negative value in front.
std::string TwoDigits(int v) {
    char out[16];
    // The sign is written apart because %02d counts it in the width: -5 would give "-5", while
    // this gives "-05".
    std::snprintf(out, sizeof out, v < 0 ? "-%02d" : "%02d", std::abs(v));
    return out;
}

std::string Clock3(vd::TimeSpan t) {
    return TwoDigits(t.Hours()) + ":" + TwoDigits(t.Minutes()) + ":" + TwoDigits(t.Seconds());
}
}  // namespace

vd::TimeSpan Util::TimeBeforeNewDay() {
    const vd::DateTime now = vd::Clock::Now();
    const vd::DateTime endOfDay = now.Date() + vd::TimeSpan::Of(0, 23, 59, 59);
    return endOfDay - now;
}

std::string Util::SecondsToTimeFormatBeforeNewDay() { return CountdownText(TimeBeforeNewDay()); }

vd::TimeSpan Util::TimeBeforeNextGameDay() {
    const auto start = Data::ParseDateTime(Data::Get(keys::DateTimeStart));
    if (!start) return {};
    return start->AddDays(Data::TotalDays() + 1) - vd::Clock::Now();
}

std::string Util::CountdownText(vd::TimeSpan left) {
    const long long seconds = std::max<long long>(0, static_cast<long long>(left.TotalSeconds()));
    return TwoDigits(static_cast<int>(seconds / 3600)) + ":" + TwoDigits(static_cast<int>(seconds / 60 % 60)) + ":" +
           TwoDigits(static_cast<int>(seconds % 60));
}

std::string Util::FormatTime(vd::TimeSpan distance) {
    // Minutes and seconds are dropped here, so 2 days 5:40:00 reads "2d 5h".
    if (distance.Days() > 0) return std::to_string(distance.Days()) + "d " + std::to_string(distance.Hours()) + "h";
    return Clock3(distance);
}

StateClaimDailyEvent Util::GetStateItemDaily(int day, int currentDay) {
    if (currentDay < day) return StateClaimDailyEvent::WAITING_CLAIM;
    if (day < currentDay) return StateClaimDailyEvent::CLAIMED;
    // The stored stamp matters just for the current day; the other days are settled by their
    // number alone.
    const std::string last = Data::Get(keys::LastTimeClaimDailyEvent);
    if (last.empty()) return StateClaimDailyEvent::CAN_CLAIM;
    const auto claimed = Data::ParseDateTime(last);
    if (!claimed) {
        // An unreadable stamp must not lock the calendar for good.
        vd::Log::Warn("Util: the last event-calendar claim time \"" + last + "\" cannot be read; the day is claimable");
        return StateClaimDailyEvent::CAN_CLAIM;
    }
    const vd::DateTime now = vd::Clock::Now();
    if (claimed->Year() < now.Year()) return StateClaimDailyEvent::CAN_CLAIM;
    // Year and month are compared before the day, as day numbers mislead across a month's end:
    // claimed on 31 January, the gift is claimable on 1 February although 31 >= 1.
    if (claimed->Month() < now.Month()) return StateClaimDailyEvent::CAN_CLAIM;
    if (claimed->Day() >= now.Day()) return StateClaimDailyEvent::WAITING_CLAIM;
    return StateClaimDailyEvent::CAN_CLAIM;
}

void Util::Clear(vd::Transform& container) {
    // Going backwards keeps the remaining indices valid while children are detached.
    for (int i = container.childCount() - 1; i >= 0; --i) {
        vd::Transform* child = container.GetChild(i);
        vd::GameObject::Destroy(&child->gameObject());
        child->SetParent(nullptr, false);
    }
}

bool Util::Contains(const vd::RectTransform& rect, vd::Vec3 screenPosition, const vd::Camera* camera) {
    screenPosition.z = 0;
    const vd::Vec3 world = camera ? camera->ScreenToWorldPoint(screenPosition) : screenPosition;
    // Testing in the rectangle's own space lets its position, rotation and scale count without
    // extra work.
    const vd::Vec3 local = rect.transform().InverseTransformPoint(world);
    return rect.ContainsLocal(vd::Vec2{local.x, local.y});
}

bool Util::NotInternet() { return vd::Reachability::Current() == vd::NetworkReachability::NotReachable; }
