// The type test behind every component look-up: what dynamic_cast<T*> gives for
// a component, remembered per dynamic type. A cast from a component to T lands
// at the same offset for every object of one most-derived class (a component
// has exactly one Component base), so the first cast of each class is made
// with dynamic_cast and its outcome, the offset or "not a T", is reused after
// that. Look-ups run every frame over whole trees (the pointer raycast, the
// renderer, the physics notices); dynamic_cast walks the class hierarchy and
// compares type names each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/Component.h"

namespace vd {

namespace detail {
// One remembered class per slot of a small open-addressed table (one table per T).
struct CastSlot {
    const std::type_info* type;
    std::ptrdiff_t offset;  // kNotA when the class is not a T
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr std::size_t kCastSlots = 256;  // more classes than the game has; a full table falls back

inline std::size_t CastSlotOf(const std::type_info* type) {
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    return static_cast<std::size_t>((bits >> 4) ^ (bits >> 12)) & (kCastSlots - 1);
}
}  // namespace detail

template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        // Zero-initialised, so reading it needs no guard; per thread, so no lock.
        thread_local detail::CastSlot table[detail::kCastSlots];
        thread_local std::size_t used = 0;
        const std::type_info* type = &typeid(*c);
        std::size_t i = detail::CastSlotOf(type);
        for (std::size_t probes = 0; probes < detail::kCastSlots; ++probes, i = (i + 1) & (detail::kCastSlots - 1)) {
            const detail::CastSlot& s = table[i];
            if (s.type == type)
                return s.offset == detail::kNotA ? nullptr
                                                 : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset);
            if (!s.type) break;
        }
        T* t = dynamic_cast<T*>(c);
        // Keep the table at most three quarters full so that a miss ends at an empty slot.
        if (used < detail::kCastSlots * 3 / 4 && !table[i].type) {
            table[i] = {type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : detail::kNotA};
            ++used;
        }
        return t;
    }
}

namespace detail {
template <typename... Ts, std::size_t... K>
std::tuple<Ts*...> ComponentCastsOf(Component* c, std::index_sequence<K...>) {
    constexpr std::size_t n = sizeof...(Ts);
    struct Slot {
        const std::type_info* type;
        std::ptrdiff_t offsets[n];
    };
    thread_local Slot table[kCastSlots];
    thread_local std::size_t used = 0;
    if (!c) return {};
    const std::type_info* type = &typeid(*c);
    std::size_t i = CastSlotOf(type);
    char* const base = reinterpret_cast<char*>(c);
    for (std::size_t probes = 0; probes < kCastSlots; ++probes, i = (i + 1) & (kCastSlots - 1)) {
        const Slot& s = table[i];
        if (s.type == type) return {(s.offsets[K] == kNotA ? nullptr : reinterpret_cast<Ts*>(base + s.offsets[K]))...};
        if (!s.type) break;
    }
    const std::tuple<Ts*...> casts{dynamic_cast<Ts*>(c)...};
    if (used < kCastSlots * 3 / 4 && !table[i].type) {
        Slot& s = table[i];
        s.type = type;
        ((s.offsets[K] = std::get<K>(casts) ? reinterpret_cast<const char*>(std::get<K>(casts)) - base : kNotA), ...);
        ++used;
    }
    return casts;
}
}  // namespace detail

// The casts of one component to each of several types at once, with one table look-up: for
// walks that ask every object for the same few kinds of component.
template <typename... Ts>
std::tuple<Ts*...> ComponentCasts(Component* c) {
    return detail::ComponentCastsOf<Ts...>(c, std::index_sequence_for<Ts...>{});
}

template <typename T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace vd
