#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace eng {

class Instance;

/**
 * The frame's events a kind's class handles itself. The frame passes an instance by in
 * the phases its kind leaves to the empty defaults, so ground tiles by the thousand cost
 * nothing there. The first `rostered` keep a list of their members in creation order.
 */
namespace events {
enum : uint32_t {
    begin_step = 1u << 0,
    alarm = 1u << 1,
    step = 1u << 2,
    end_step = 1u << 3,
    draw_gui = 1u << 4,
    frame_end = 1u << 5,
    async = 1u << 6,
    pointer = 1u << 7,
    animation_end = 1u << 8,
    draw_end = 1u << 9,
    draw = 1u << 10,
    all = ~0u,
};
constexpr int rostered = 8;

template <class M>
struct declarer;
template <class C, class R, class... A>
struct declarer<R (C::*)(A...)> {
    using type = C;
};
// A hook the class (or a class between it and the root) overrides is found on that class.
template <class M>
constexpr bool overridden = !std::is_same_v<typename declarer<M>::type, Instance>;

template <class T>
constexpr uint32_t of() {
    uint32_t e = 0;
    if (overridden<decltype(&T::on_begin_step)>) e |= begin_step;
    if (overridden<decltype(&T::on_alarm)>) e |= alarm;
    if (overridden<decltype(&T::on_step)>) e |= step;
    if (overridden<decltype(&T::on_end_step)>) e |= end_step;
    if (overridden<decltype(&T::on_draw_gui)>) e |= draw_gui;
    if (overridden<decltype(&T::on_frame_end)>) e |= frame_end;
    if (overridden<decltype(&T::on_async)>) e |= async;
    if (overridden<decltype(&T::on_pointer_pressed)> ||
        overridden<decltype(&T::on_pointer_released)> ||
        overridden<decltype(&T::on_pointer_entered)> || overridden<decltype(&T::on_pointer_left)>)
        e |= pointer;
    if (overridden<decltype(&T::on_animation_end)>) e |= animation_end;
    if (overridden<decltype(&T::on_draw_end)>) e |= draw_end;
    if (overridden<decltype(&T::on_draw)>) e |= draw;
    return e;
}
}  // namespace events

/** A registered object kind: its name, its parent family and how to make one. */
struct KindInfo {
    std::string name;
    int index = -1;
    const KindInfo* parent = nullptr;
    /** Null for a family that only gathers its variants: it is never made. */
    std::function<std::unique_ptr<Instance>()> make;
    std::type_index type = typeid(void);
    /** A variant's own numbers, read by its class (empty for an ordinary kind). */
    std::any params;
    /** The events its class handles (see events::of). */
    uint32_t events = events::all;
    /** True when this kind is family or descends from it. */
    bool is_a(const KindInfo& family) const {
        for (const KindInfo* k = this; k; k = k->parent)
            if (k == &family) return true;
        return false;
    }
    /** Whether rooms and create() can make one. */
    bool placeable() const { return static_cast<bool>(make); }
    /** The variant's parameters; throws when the kind carries none of type P. */
    template <class P>
    const P& variant() const {
        const P* p = std::any_cast<P>(&params);
        if (!p) throw std::logic_error("kind " + name + " carries no such parameters");
        return *p;
    }
};

/** One row of a variant table: a kind's name and the numbers that make it what it is. */
template <class P>
struct Variant {
    std::string name;
    P params;
};

/**
 * Every kind by name. Each subsystem folder has one register function that
 * calls add() in a fixed order; a parent is registered before its children.
 *
 * One class may stand for several kinds that differ only in numbers: add_variants()
 * registers the class as a family and each row as a child kind of it, so typed
 * queries of the class (of<T>(), all<T>(), place_meeting<T>) see every row.
 */
class Registry {
public:
    template <class T, class Parent = Instance>
    const KindInfo& add(const std::string& name) {
        static_assert(std::is_base_of_v<Instance, T>);
        static_assert(std::is_base_of_v<Parent, T>);
        return add_kind(name, parent_of<Parent>(name), typeid(T), maker<T>(), {}, events::of<T>());
    }

    /** A family never made itself, of the rows; T reads its row with kind().variant<P>(). */
    template <class T, class Parent = Instance, class P = typename T::Params>
    const KindInfo& add_variants(const std::string& family, const std::vector<Variant<P>>& rows) {
        return add_family<T, Parent, P>(family, nullptr, rows);
    }
    /** As above, and the family is a kind of its own too, with its own parameters. */
    template <class T, class Parent = Instance, class P = typename T::Params>
    const KindInfo& add_variants(const std::string& family, const P& family_params,
                                 const std::vector<Variant<P>>& rows) {
        return add_family<T, Parent, P>(family, &family_params, rows);
    }

    /**
     * Registers Impl, a lighter member of the root kind T that a test world puts in T's
     * place, as the kind of T itself: lookups by T find it.
     */
    template <class T, class Impl>
    const KindInfo& add_stand_in(const std::string& name) {
        static_assert(std::is_base_of_v<T, Impl>);
        return add_kind(name, nullptr, typeid(T), maker<Impl>(), {}, events::of<Impl>());
    }

    Registry() : serial_(next_serial()) {}
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    const KindInfo* find(const std::string& name) const;
    /** The kind a class was registered as (for variants: their family). */
    const KindInfo* find(std::type_index type) const;
    /** The same, asked often: each class keeps its answer (a class is registered once). */
    template <class T>
    const KindInfo* find() const {
        struct Last {
            uint64_t registry = 0;
            const KindInfo* kind = nullptr;
        };
        static thread_local Last last;
        if (last.registry == serial_) return last.kind;
        const KindInfo* k = find(typeid(T));
        if (k) last = {serial_, k};
        return k;
    }
    template <class T>
    const KindInfo& of() const {
        const KindInfo* k = find<T>();
        if (!k) throw std::logic_error(std::string("kind not registered: ") + typeid(T).name());
        return *k;
    }
    const std::vector<std::unique_ptr<KindInfo>>& kinds() const { return kinds_; }

private:
    using Make = std::function<std::unique_ptr<Instance>()>;
    template <class T>
    static Make maker() {
        return [] { return std::unique_ptr<Instance>(new T()); };
    }
    template <class Parent>
    const KindInfo* parent_of(const std::string& name) const {
        if constexpr (std::is_same_v<Parent, Instance>) {
            return nullptr;
        } else {
            const KindInfo* parent = find(typeid(Parent));
            if (!parent) throw std::logic_error("kind " + name + ": parent not registered first");
            return parent;
        }
    }
    template <class T, class Parent, class P>
    const KindInfo& add_family(const std::string& family, const P* family_params,
                               const std::vector<Variant<P>>& rows) {
        static_assert(std::is_base_of_v<Instance, T>);
        static_assert(std::is_base_of_v<Parent, T>);
        const KindInfo& f = add_kind(
            family, parent_of<Parent>(family), typeid(T), family_params ? maker<T>() : Make{},
            family_params ? std::any(*family_params) : std::any{}, events::of<T>());
        for (const Variant<P>& row : rows) add_row(row.name, f, maker<T>(), row.params);
        return f;
    }
    const KindInfo& add_kind(const std::string& name, const KindInfo* parent, std::type_index type,
                             Make make, std::any params, uint32_t handled);
    // A variant shares its family's class, so typed lookups find the family.
    const KindInfo& add_row(const std::string& name, const KindInfo& family, Make make,
                            std::any params);
    KindInfo& push(const std::string& name, const KindInfo* parent, std::type_index type, Make make,
                   std::any params, uint32_t handled);
    static uint64_t next_serial();
    const uint64_t serial_;  // tells registries apart for the per-class answers
    std::vector<std::unique_ptr<KindInfo>> kinds_;
    std::map<std::string, KindInfo*> by_name_;
    std::map<std::type_index, KindInfo*> by_type_;
};

}  // namespace eng
