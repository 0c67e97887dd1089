#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/types.h"

namespace eng {

class Game;
class Services;
class Body;
struct Sprite;
struct KindInfo;

/** An asynchronous result delivered to every instance that handles its type. */
struct AsyncEvent {
    enum class Type { download, advert, other };
    Type type = Type::other;
    int id = -1;          // request id (download) or event id (advert, 9817 for rewarded videos)
    int status = 0;       // download: 0 done, 1 receiving, negative failed
    std::string subtype;  // advert: "rewardedvideo_watched" and so on
    std::string result;   // download: local path
    double value = 0;
};

/**
 * The root of every object kind. Hooks are empty by default; a kind overrides the
 * ones it has. A kind that overrides a hook does not run its parent's unless it
 * calls it, as the game's families expect.
 */
class Instance {
    // What every phase of a frame reads of every instance comes first, with the place and
    // shape below, so a pass over thousands of instances touches two cache lines of each.
    bool active_ = true;
    bool dead_ = false;
    bool created_ = false;       // create event has run
    bool pointer_over_ = false;  // for entered/left
    uint32_t events_ = ~0u;      // the kind's handled events, kept at hand for the phases
    long joined_frame_ = 0;      // first frame whose phases it takes part in
    // What the collision grid last heard of this instance, so the frame only tells
    // it about instances whose shape or place changed.
    struct GridPlace {
        double x, y, xscale, yscale, angle;
        const Sprite* shape;
        friend bool operator==(const GridPlace&, const GridPlace&) = default;
    };

public:
    virtual ~Instance();

    /** Called once, at creation, before the creator's next statement runs. */
    virtual void on_create() {}
    /** Called once per run after the first room's instances exist (the game-start step). */
    virtual void on_game_start() {}
    /** Called after every instance of a newly entered room has been created. */
    virtual void on_room_start() {}
    /** Called first in every frame's instance phases. */
    virtual void on_begin_step() {}
    /** Called when alarm n counts down to zero (alarms tick after begin step). */
    virtual void on_alarm(int /*n*/) {}
    /** Called once per frame before the physics step. */
    virtual void on_step() {}
    /** Called once per frame after the physics step has moved bodies. */
    virtual void on_end_step() {}
    /** Called when the animation passes its last frame, or its first when playing backwards. */
    virtual void on_animation_end() {}
    /** Called in the room draw pass, larger depths first; the default draws the sprite. */
    virtual void on_draw();
    /** Called after every instance has drawn, in the same depth order. */
    virtual void on_draw_end() {}
    /** Called on the GUI layer after the room is drawn. */
    virtual void on_draw_gui() {}
    /**
     * Called last in every frame, after the GUI layer, also in a run that draws nothing:
     * for counts that the frame's drawing must have seen first (a flash lasting one frame).
     */
    virtual void on_frame_end() {}
    /** Called when the instance is destroyed by destroy() (not at a room change). */
    virtual void on_destroy() {}
    /** Called for each asynchronous result, in creation order. */
    virtual void on_async(const AsyncEvent& /*event*/) {}
    /** Pointer (mouse or touch) events over the instance's bounding box, in room pixels. */
    virtual void on_pointer_pressed() {}
    virtual void on_pointer_released() {}
    virtual void on_pointer_entered() {}
    virtual void on_pointer_left() {}

    /** The kind's own fields, for room properties and the state dump. Call the parent's. */
    virtual void fields(FieldVisitor& /*v*/) {}

    // ---- what every instance has
    double x = 0, y = 0;
    const Sprite* sprite = nullptr;
    const Sprite* mask = nullptr;  // collision shape; the sprite's when null
    double image_xscale = 1;       // the facing: +1 right, -1 left
    double image_yscale = 1;
    double image_angle = 0;

private:
    GridPlace grid_place_{0, 0, 0, 0, 0, nullptr};

public:
    double image_index = 0;
    double image_speed = 1;
    double xprevious = 0, yprevious = 0;
    double xstart = 0, ystart = 0;
    int depth = 0;
    double image_alpha = 1;
    Color image_blend = colors::white;
    bool visible = true;
    std::array<int, 12> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    Body* body = nullptr;
    // The step phase runs lower groups first, creation order within a group.
    int step_group = 0;

    // ---- identity
    Handle handle() const { return handle_; }
    int id() const { return id_; }  // unique within a run, in creation order
    const KindInfo& kind() const { return *kind_; }
    const std::string& kind_name() const;
    bool is_a(const KindInfo& family) const;
    template <class T>
    bool is() const;
    bool active() const { return active_; }
    bool alive() const { return !dead_; }
    Game& game() const { return *game_; }
    /** The outside services and the room order, without the rest of the runtime. */
    Services& services() const;

    /** Destroys at once for queries and handles; memory goes at the end of the phase. */
    void destroy();
    /** Sets sprite by name (throws AssetError naming a missing sprite). */
    void set_sprite(const std::string& name);
    /** Draws the sprite as the default draw does. */
    void draw_self();
    /** The same, in solid white when white is set (the hit flash). */
    void draw_self(bool white);
    /** Bounding box in room pixels from mask or sprite, scale and angle. */
    Box bbox() const;
    int frame() const;  // image_index as a frame number of the current sprite
    /** Where the current sprite's frame is drawn (ignores the mask). */
    Box bbox_of_drawing() const;
    /** Whether the sprite has a frame that would show in the view. */
    bool sprite_in_view() const;

    // Collision queries against kind T and its descendants (see Collision for the rules).
    /** This instance's shape moved to (px, py) against T; never finds itself. */
    template <class T>
    T* place_meeting(double px, double py) const;
    template <class T>
    T* collision_point(double px, double py, bool precise, bool notme) const;
    template <class T>
    T* collision_rectangle(double x1, double y1, double x2, double y2, bool precise,
                           bool notme) const;
    template <class T>
    T* collision_line(double x1, double y1, double x2, double y2, bool precise, bool notme) const;

private:
    friend class Game;
    Game* game_ = nullptr;
    const KindInfo* kind_ = nullptr;
    Handle handle_;
    int id_ = 0;

    GridPlace grid_place_now() const {
        return {x, y, image_xscale, image_yscale, image_angle, mask ? mask : sprite};
    }
    bool moved_since_grid() const { return !(grid_place_now() == grid_place_); }
    void remember_grid_place() { grid_place_ = grid_place_now(); }
};

}  // namespace eng
