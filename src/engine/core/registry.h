#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Instance;

/** A registered object kind: its name, its parent family and how to make one. */
struct KindInfo {
    std::string name;
    int index = -1;
    const KindInfo* parent = nullptr;
    std::function<std::unique_ptr<Instance>()> make;
    std::type_index type = typeid(void);
    /** True when this kind is family or descends from it. */
    bool is_a(const KindInfo& family) const {
        for (const KindInfo* k = this; k; k = k->parent)
            if (k == &family) return true;
        return false;
    }
};

/**
 * Every kind by name. Each subsystem folder has one register function that
 * calls add() in a fixed order; a parent is registered before its children.
 */
class Registry {
public:
    template <class T, class Parent = Instance>
    const KindInfo& add(const std::string& name) {
        static_assert(std::is_base_of_v<Instance, T>);
        static_assert(std::is_base_of_v<Parent, T>);
        const KindInfo* parent = nullptr;
        if constexpr (!std::is_same_v<Parent, Instance>) {
            parent = find(typeid(Parent));
            if (!parent) throw std::logic_error("kind " + name + ": parent not registered first");
        }
        return add_kind(name, parent, typeid(T), [] { return std::unique_ptr<Instance>(new T()); });
    }

    /**
     * Registers Impl, a lighter member of the root kind T that a test world puts in T's
     * place, as the kind of T itself: lookups by T find it.
     */
    template <class T, class Impl>
    const KindInfo& add_stand_in(const std::string& name) {
        static_assert(std::is_base_of_v<T, Impl>);
        return add_kind(name, nullptr, typeid(T),
                        [] { return std::unique_ptr<Instance>(new Impl()); });
    }

    const KindInfo* find(const std::string& name) const;
    const KindInfo* find(std::type_index type) const;
    template <class T>
    const KindInfo& of() const {
        const KindInfo* k = find(typeid(T));
        if (!k) throw std::logic_error(std::string("kind not registered: ") + typeid(T).name());
        return *k;
    }
    const std::vector<std::unique_ptr<KindInfo>>& kinds() const { return kinds_; }

private:
    const KindInfo& add_kind(const std::string& name, const KindInfo* parent, std::type_index type,
                             std::function<std::unique_ptr<Instance>()> make);
    std::vector<std::unique_ptr<KindInfo>> kinds_;
    std::map<std::string, KindInfo*> by_name_;
    std::map<std::type_index, KindInfo*> by_type_;
};

}  // namespace eng
