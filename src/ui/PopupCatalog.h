// The list of every popup kind the game can show. Each part of the game (meta,
// daily, events, online) has one Register...Popups() function that adds the
// builders of its windows here; the level flow calls them all once
// (flow/GamePopups), and the popup controller builds one hidden instance of
// every registered kind when it starts. A screen opens another part's window
// only through PopupController::Show<T>(), so parts never build each other's
// popups.
#pragma once

#include <functional>
#include <vector>

#include "ui/Popup.h"

namespace vd {
class Transform;
}

class PopupCatalog {
public:
    using Builder = std::function<Popup*(vd::Transform& parent)>;

    // Adds a popup builder; the popup's own type is its key in the controller.
    static void Add(Builder builder);
    // Every registered builder, in registration order.
    static const std::vector<Builder>& Builders();
};
