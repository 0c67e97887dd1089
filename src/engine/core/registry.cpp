#include "engine/core/registry.h"

namespace eng {

const KindInfo& Registry::add_kind(const std::string& name, const KindInfo* parent,
                                   std::type_index type,
                                   std::function<std::unique_ptr<Instance>()> make) {
    if (by_name_.count(name)) throw std::logic_error("kind registered twice: " + name);
    if (by_type_.count(type)) throw std::logic_error("class registered under two names: " + name);
    auto info = std::make_unique<KindInfo>();
    info->name = name;
    info->index = static_cast<int>(kinds_.size());
    info->parent = parent;
    info->make = std::move(make);
    info->type = type;
    KindInfo* raw = info.get();
    kinds_.push_back(std::move(info));
    by_name_[name] = raw;
    by_type_.emplace(type, raw);
    return *raw;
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
