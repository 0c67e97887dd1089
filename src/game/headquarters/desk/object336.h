#pragma once
#include "engine/core/instance.h"

/**
 * A prop of the base's furnishing (a flag, crates, a poster, a lamp...), drawn
 * behind the player and everything else; `look` picks which picture it shows.
 */
class object336 final : public eng::Instance {
public:
    /** Called once: behind every other object. */
    void on_create() override;
    /** Called every step: holds the picture the room chose. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override { v("look", look); }

    int look = 0;
};
