/*
 * Reads or writes one number of an object by name, without knowing its class. The object's
 * fields() walks its fields past a visitor, which compares each name and acts on a match. Only
 * double, int and bool fields take part.
 */
#include "game/field_read.h"

namespace game {

namespace {

class NumberReader : public eng::FieldVisitor {
public:
    NumberReader(const std::string& name, double def) : name_(name), value(def) {}
    void field(std::string_view n, double& v) override {
        // Does not stop the walk, so if a name is reported twice the last one counts.
        if (n == name_) value = v;
    }
    void field(std::string_view n, int& v) override {
        if (n == name_) value = v;
    }
    void field(std::string_view n, bool& v) override {
        if (n == name_) value = v ? 1 : 0;
    }
    // A field of a type that is not a number is passed over even when its name matches, leaving
    // the default in place.
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, eng::Handle&) override {}
    void field(std::string_view, std::vector<double>&) override {}
    void field(std::string_view, std::vector<int>&) override {}

private:
    // Only a reference: the string must outlive the reader, as it does within number_field.
    const std::string& name_;

public:
    double value;
};

class NumberWriter : public eng::FieldVisitor {
public:
    NumberWriter(const std::string& name, double value) : name_(name), value_(value) {}
    bool found = false;
    void field(std::string_view n, double& v) override {
        if (n == name_) set(v, value_);
    }
    void field(std::string_view n, int& v) override {
        // The cast drops the fraction, so 2.9 is stored as 2 and -2.9 as -2; the value must fit an
        // int. set() also needs both arguments to be of one type.
        if (n == name_) set(v, static_cast<int>(value_));
    }
    void field(std::string_view n, bool& v) override {
        if (n == name_) set(v, value_ != 0);
    }
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, eng::Handle&) override {}
    void field(std::string_view, std::vector<double>&) override {}
    void field(std::string_view, std::vector<int>&) override {}

private:
    template <class T>
    void set(T& slot, T v) {
        slot = v;
        // Means that a field matched, even if the value it got is the one it had.
        found = true;
    }
    const std::string& name_;
    double value_;
};

}  // namespace

bool set_number_field(eng::Instance& inst, const std::string& name, double value) {
    NumberWriter w(name, value);
    inst.fields(w);
    return w.found;
}

double number_field(eng::Instance& inst, const std::string& name, double def) {
    NumberReader r(name, def);
    inst.fields(r);
    return r.value;
}

}  // namespace game
