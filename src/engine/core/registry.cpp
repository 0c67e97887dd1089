/*
 * Builds the registry's storage: one owned record per kind, kept in registration order, with
 * lookups by name and by class. Kinds with a class of their own enter through add_kind and table
 * rows through add_row. Both end in push, but only add_kind writes the class lookup, so a row is
 * found by name alone.
 */
#include "engine/core/registry.h"

#include <atomic>

namespace eng {

// Counting starts at 1, so the zero in a fresh per-class answer of find<T>() matches no registry.
// The counter is atomic because registries may be built on several threads.
uint64_t Registry::next_serial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

KindInfo& Registry::push(const std::string& name, const KindInfo* parent, std::type_index type,
                         Make make, std::any params, uint32_t handled) {
    if (by_name_.count(name)) throw std::logic_error("kind registered twice: " + name);
    auto info = std::make_unique<KindInfo>();
    info->name = name;
    // The index is the position in kinds_, so the first kind gets 0.
    info->index = static_cast<int>(kinds_.size());
    info->parent = parent;
    info->make = std::move(make);
    info->type = type;
    info->params = std::move(params);
    info->events = handled;
    // The record is a separate allocation, so this pointer and the parent links to it survive
    // growth of kinds_.
    KindInfo* raw = info.get();
    kinds_.push_back(std::move(info));
    by_name_[name] = raw;
    return *raw;
}

const KindInfo& Registry::add_kind(const std::string& name, const KindInfo* parent,
                                   std::type_index type, Make make, std::any params,
                                   uint32_t handled) {
    if (by_name_.count(name)) throw std::logic_error("kind registered twice: " + name);
    // Both checks run before push, so a refused name or class leaves the registry unchanged.
    if (by_type_.count(type)) throw std::logic_error("class registered under two names: " + name);
    KindInfo& info = push(name, parent, type, std::move(make), std::move(params), handled);
    by_type_.emplace(type, &info);
    return info;
}

const KindInfo& Registry::add_row(const std::string& name, const KindInfo& family, Make make,
                                  std::any params) {
    return push(name, &family, family.type, std::move(make), std::move(params), family.events);
}

const KindInfo* Registry::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const KindInfo* Registry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

}  // namespace eng
