#pragma once
#include <gtest/gtest.h>

#include <string>

namespace test {

/** Names a parameterised case after its table row's `name`. */
struct CaseName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return std::string(row.param.name);
    }
};

}  // namespace test
