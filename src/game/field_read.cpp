#include "game/field_read.h"

namespace game {

namespace {

class NumberReader : public eng::FieldVisitor {
public:
    NumberReader(const std::string& name, double def) : name_(name), value(def) {}
    void field(std::string_view n, double& v) override {
        if (n == name_) value = v;
    }
    void field(std::string_view n, int& v) override {
        if (n == name_) value = v;
    }
    void field(std::string_view n, bool& v) override {
        if (n == name_) value = v ? 1 : 0;
    }
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, eng::Handle&) override {}
    void field(std::string_view, std::vector<double>&) override {}
    void field(std::string_view, std::vector<int>&) override {}

private:
    const std::string& name_;

public:
    double value;
};

}  // namespace

double number_field(eng::Instance& inst, const std::string& name, double def) {
    NumberReader r(name, def);
    inst.fields(r);
    return r.value;
}

}  // namespace game
