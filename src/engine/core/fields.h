#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

namespace eng {

/**
 * Walks an instance's own fields by name. The same walk sets room properties on a
 * freshly placed instance and writes the fields into a state dump, so a kind
 * declares each field once.
 */
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, Handle& value) = 0;
    virtual void field(std::string_view name, std::vector<double>& value) = 0;
    virtual void field(std::string_view name, std::vector<int>& value) = 0;

    template <class T>
    FieldVisitor& operator()(std::string_view name, T& value) {
        field(name, value);
        return *this;
    }
};

}  // namespace eng
