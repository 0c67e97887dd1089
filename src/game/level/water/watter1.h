#pragma once
#include <optional>

#include "engine/core/instance.h"

/**
 * A strip over a pool that shows a faint upside-down copy of the scene above
 * its water line. It holds an off-screen picture only while it is on screen
 * horizontally and the reflection switch is on.
 */
class watter1 final : public eng::Instance {
public:
    /** At creation: the mirror size, from the pool's floor when one lies under it. */
    void on_create() override;
    /** When the room has made all its instances: measures again, floors placed later included. */
    void on_room_start() override;
    /** Each step: whether any part of it is inside the view horizontally. */
    void on_step() override;
    /** In the room draw pass: the strip itself is never seen. */
    void on_draw() override {}
    /** In the draw-end pass: copies the band above the water line and draws it mirrored. */
    void on_draw_end() override;
    /** When removed: its picture goes with it. */
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override;

    /** The mirror height over the pool floor whose top is at floor_y, if there is one. */
    static double height_over_floor(double strip_y, std::optional<double> floor_y);

    double maxheight = 64;
    double maxwidth = 16;
    int active = 1;
    int my_surface = 0;  // 0: none yet

private:
    void measure();
    void free_picture();
};
