#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/render/renderer.h"

namespace game {

/** The photo's file name; on every system it lies in the game's own data folder. */
inline constexpr const char* death_photo_file = "post_face.png";
/** Side of the square photo, in screen-picture pixels. */
inline constexpr int death_photo_size = 384;

/** The current death photo, or null while the run has none. */
const eng::Sprite* death_photo(eng::Game& g);
/** Drops the current photo: a new run starts without one. */
void forget_death_photo(eng::Game& g);

}  // namespace game

/**
 * Takes the death photo: a square of the screen around the soldier where he died,
 * marked with a frame picture, kept as the run's photo and saved as a PNG so the
 * level-failed menu can show and share it. Stays in the room afterwards as the
 * holder of the file's path.
 */
class char_take_picture : public eng::Instance {
public:
    /** Called at the death: the picture waits a few steps for the hop to start. */
    void on_create() override;
    /** Called when the wait is over: copies the screen picture. */
    void on_alarm(int n) override;
    /** Called in the room draw pass: it has nothing to show. */
    void on_draw() override {}
    /** Called on the GUI layer: crops, marks and saves the copy, once. */
    void on_draw_gui() override;
    /** Called when it is destroyed: a copy not yet used is freed. */
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override { v("sur", sur)("xw", xw)("yw", yw)("part", part); }

    eng::SurfaceId sur = 0;  // the screen copy; 0 when none is held
    int xw = 0, yw = 0;      // crop corner in screen-picture pixels
    std::string part;        // where the photo was saved; empty until then

private:
    bool copy_screen();
    void take();
};
