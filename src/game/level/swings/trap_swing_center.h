#pragma once
#include "engine/core/game.h"

/**
 * A pivot that swinging platforms and balls hang from. The kinds differ only in their
 * picture, whether big balls take their anchor from it, and the depth some draw at.
 */
class trap_swing_center : public eng::Instance {
public:
    struct Params {
        const char* sprite = "spr_swing_center";
        bool big = false;  // big balls anchor 8 px right of it rather than 16
        int depth = 0;
        bool own_depth = false;  // draws at depth, wherever it was placed
    };
    /** At creation: its picture and a body that meets nothing. */
    void on_create() override;
    /** Each step: the pause freeze for physics objects. */
    void on_step() override;
    bool big() const { return params().big; }

private:
    const Params& params() const { return kind().variant<Params>(); }
};
