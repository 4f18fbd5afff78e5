// A notification with any number of listeners: Connect adds a handler and
// returns the Connection that owns it. The handler stays connected for as long
// as the Connection lives (or until Disconnect), so a listener that keeps its
// Connections as members can never be called after it is gone.
//
// Raise calls the handlers in the order they were connected. A handler that is
// disconnected while a raise runs (by itself or by another handler) is not
// called by that raise; one connected during a raise waits for the next raise.
// A Connection may outlive its Signal: disconnecting it then does nothing. A
// handler must not destroy the Signal that is calling it.
//
//     vd::Signal<int> scored;
//     vd::Connection c = scored.Connect([](int points) { ... });
//     scored.Raise(10);   // the handler runs
//     c.Disconnect();     // or let c go out of scope
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vd {

namespace signal_detail {
// One connected handler; `connected` turns false once and for all.
struct SlotBase {
    bool connected = true;
    virtual ~SlotBase() = default;
};
}  // namespace signal_detail

// Owns one handler's place in a Signal. Move-only; disconnects when destroyed.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<signal_detail::SlotBase> slot) : slot_(std::move(slot)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : slot_(std::move(other.slot_)) { other.slot_.reset(); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            slot_ = std::move(other.slot_);
            other.slot_.reset();
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto slot = slot_.lock()) slot->connected = false;
        slot_.reset();
    }
    bool Connected() const {
        auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<signal_detail::SlotBase> slot_;
};

template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    // A signal is an identity: copying one would silently split its listeners.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Handler handler) {
        auto slot = std::make_shared<Slot>(std::move(handler));
        Compact();
        slots_.push_back(slot);
        return Connection(slot);
    }

    void Raise(Args... args) {
        if (slots_.empty()) return;
        // Handlers may connect, disconnect or raise again: run over the slots
        // present now, holding them alive, and skip any disconnected meanwhile.
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        ++raising_;
        for (const auto& slot : snapshot)
            if (slot->connected) slot->handler(args...);
        --raising_;
        Compact();
    }

    // Handlers still connected.
    int Count() const {
        int n = 0;
        for (const auto& slot : slots_) n += slot->connected ? 1 : 0;
        return n;
    }
    bool HasListeners() const { return Count() > 0; }
    // Disconnects every handler (their Connections then report not connected).
    void DisconnectAll() {
        for (const auto& slot : slots_) slot->connected = false;
        Compact();
    }

private:
    struct Slot : signal_detail::SlotBase {
        explicit Slot(Handler h) : handler(std::move(h)) {}
        Handler handler;
    };
    // Drops disconnected slots, never while a raise is walking them.
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    int raising_ = 0;
};

}  // namespace vd
