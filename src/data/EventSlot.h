// One notification slot of the game-wide hub: an ordered list of handlers that
// a raise calls in the order they were attached. A handler is identified by its
// target object and, optionally, by the operation it stands for, so that the
// owner can detach exactly what it attached. Raising runs over the handlers
// present when the raise began (a handler may detach itself or others safely).
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

template <typename... Args>
class EventSlot {
public:
    using Handler = std::function<void(Args...)>;

    // Adds `handler` at the end; (target, op) identify it for Detach.
    void Attach(const void* target, Handler handler, std::string op = {}) {
        handlers_.push_back(Entry{target, std::move(op), std::move(handler)});
    }
    // Attaches a member function of `target`; the pair is its identity.
    template <typename T>
    void Attach(T* target, void (T::*method)(Args...)) {
        Attach(
            target, [target, method](Args... a) { (target->*method)(a...); }, OpName(method));
    }
    // Removes the most recently attached handler with this identity (nothing when there is none).
    void Detach(const void* target, const std::string& op = {}) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->target == target && it->op == op) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    template <typename T>
    void Detach(T* target, void (T::*method)(Args...)) {
        Detach(target, OpName(method));
    }
    // Makes `handler` the only handler of the slot; whatever was attached before is dropped.
    void Replace(const void* target, Handler handler, std::string op = {}) {
        handlers_.clear();
        Attach(target, std::move(handler), std::move(op));
    }
    template <typename T>
    void Replace(T* target, void (T::*method)(Args...)) {
        handlers_.clear();
        Attach(target, method);
    }
    // Calls every handler in attachment order; an empty slot does nothing.
    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler(args...);
    }
    bool HasListeners() const { return !handlers_.empty(); }
    int Count() const { return static_cast<int>(handlers_.size()); }
    // Drops every handler (for tests that need a clean hub).
    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        const void* target;
        std::string op;
        Handler handler;
    };
    template <typename M>
    static std::string OpName(M method) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &method, sizeof(M));
        return "member:" + bytes;
    }
    std::vector<Entry> handlers_;
};
