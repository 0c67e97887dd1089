#pragma once
#include "engine/core/instance.h"

class char_;

/**
 * The hold after a fall into water (or a revive): keeps the soldier, invisible and
 * without control, on the last ground he stood on for 60 frames, riding along when
 * that ground moves, then hands over to the teleport-in.
 */
class blacktrack_setview : public eng::Instance {
public:
    /** Called when the water test or the revive makes it: puts him back on safe ground. */
    void on_create() override;
    /** Called every step: the pause freeze, else places him again on the ground. */
    void on_step() override;
    /** Called when the hold is over: the teleport-in takes over. */
    void on_alarm(int n) override;
    void fields(eng::FieldVisitor& v) override;

    // The safe ground as the soldier had recorded it when the hold began. Taken once,
    // because standing on it during the hold records it again at every step.
    eng::Handle ground;
    double recorded_x = 0, recorded_y = 0;
    double offset_x = 0;  // his x on it, from its x: ground other than the named platforms

private:
    void place(char_& soldier) const;
};

/**
 * The teleport-in that ends a respawn: plays the arrival sheet on the soldier with
 * its beam, then gives control back with 100 frames of invulnerability.
 */
class char_teleport_effect : public eng::Instance {
public:
    /** Called when the hold makes it: camera back on, the soldier invulnerable. */
    void on_create() override;
    /** Called every step: the pause freeze, else stays on the soldier. */
    void on_step() override;
    /** Called in the room draw pass: the sheet and, early on, the tall beam. */
    void on_draw() override;
    /** Called when the sheet ends: control back, the soldier shown and blinking. */
    void on_animation_end() override;
};
