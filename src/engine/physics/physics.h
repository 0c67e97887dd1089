#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/types.h"

class b2World;
class b2Body;
class b2Joint;

namespace eng {

class Instance;
class ContactFilter;
class DestructionListener;

/**
 * The world's one scale and step. Every Box2D number lives here or in the game's
 * own tuning table; nothing else converts units.
 */
struct PhysicsScale {
    static constexpr double pixels_per_metre = 32.0;  // a 16 x 24 soldier is 0.5 x 0.75 m
    static constexpr double step_seconds = 1.0 / 60.0;
    static constexpr int velocity_iterations = 8;
    static constexpr int position_iterations = 3;
};

enum class BodyType { static_body, kinematic, dynamic };

struct ShapeDef {
    enum class Kind { box, circle, polygon, chain } kind = Kind::box;
    // box: size and offset of its centre from the origin, in pixels
    double width = 16, height = 16, offset_x = 0, offset_y = 0;
    double radius = 8;           // circle
    std::vector<double> points;  // polygon / chain: x0, y0, x1, y1, ... pixels from the origin
    bool loop = false;           // chain closes on itself
    double density = 1, friction = 0.2, restitution = 0;
    bool sensor = false;
    // Chains are one-sided: they stop bodies on the left of the walking direction as
    // seen on screen, so ground runs left to right and solid loops go clockwise.
};

struct BodyDef {
    BodyType type = BodyType::dynamic;
    double x = 0, y = 0;  // origin in room pixels
    bool fixed_rotation = true;
    bool bullet = false;
    bool gravity = true;
    double linear_damping = 0;
    uint16_t category = 1;  // collision filtering: category bits and what they collide with
    uint16_t mask = 0xFFFF;
    std::vector<ShapeDef> shapes;
};

/** A fixed-rotation body of the given type with its origin at (x, y); shapes to add. */
inline BodyDef body_at(BodyType type, double x, double y) {
    BodyDef def;
    def.type = type;
    def.x = x;
    def.y = y;
    return def;
}

using JointId = int;

/** A body in room pixels and pixels per step; owned by the world, tied to one instance. */
class Body {
public:
    double x() const;
    double y() const;
    void set_position(double x, double y);
    double angle() const;  // degrees
    void set_angle(double degrees);
    double vx() const;  // pixels per step
    double vy() const;
    void set_velocity(double vx, double vy);
    /** A force in world units at a point in room pixels, applied over the next step. */
    void apply_force(double px, double py, double fx, double fy);
    /** An impulse in world units at a point in room pixels, applied at once. */
    void apply_impulse(double px, double py, double ix, double iy);
    double mass() const;
    BodyType type() const;
    void set_active(bool on);
    bool active() const;
    void set_gravity(bool on);
    void set_filter(uint16_t category, uint16_t mask);
    void set_sensor(bool on);
    Instance* owner() const { return owner_; }
    b2Body* raw() const { return body_; }

private:
    friend class PhysicsWorld;
    b2Body* body_ = nullptr;
    Instance* owner_ = nullptr;
    uint64_t order_ = 0;  // creation order, for contacts() and the hash
};

/** One world per room, stepped once per frame. */
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /** Gravity in pixels per step squared (positive is down). */
    void set_gravity(double pixels_per_step2);
    double gravity() const { return gravity_; }

    Body* create_body(Instance* owner, const BodyDef& def);
    /**
     * Safe at any time outside step() (the engine never calls it from inside); the body
     * is gone at once, joints on it too, and the owner's body pointer is cleared.
     */
    void destroy_body(Body* body);

    /** Friction joint against the world (or another body): slows sliding and spinning; the two keep
     * colliding. */
    JointId add_friction_joint(Body* a, Body* b, double max_force, double max_torque);
    /** Distance joint between anchor points in room pixels. */
    JointId add_distance_joint(Body* a, Body* b, double ax, double ay, double bx, double by,
                               double frequency_hz = 0, double damping = 0);
    /** Removing a joint twice, or one whose body is gone, is harmless. */
    void remove_joint(JointId id);
    bool joint_exists(JointId id) const;

    /** Stops two categories from colliding (both ways). */
    void disable_pair(uint16_t category_a, uint16_t category_b);

    void step();
    /** Bodies touching body (after the last step), for contact tests. */
    std::vector<Body*> contacts(const Body* body) const;
    /** A digest of every body's position and velocity, for determinism checks. */
    uint64_t state_hash() const;
    size_t body_count() const;

private:
    std::unique_ptr<b2World> world_;
    std::vector<std::unique_ptr<Body>> bodies_;
    struct JointEntry {
        JointId id;
        b2Joint* joint;
    };
    std::vector<JointEntry> joints_;
    JointId next_joint_ = 1;
    double gravity_ = 0;
    std::vector<std::pair<uint16_t, uint16_t>> disabled_pairs_;
    std::unique_ptr<ContactFilter> filter_;
    std::unique_ptr<DestructionListener> listener_;
    b2Body* ground_ = nullptr;  // static anchor for joints against the world
    uint64_t next_order_ = 0;
    friend class ContactFilter;
    friend class DestructionListener;
    void forget_joint(b2Joint* joint);
    b2Body* ground();
};

}  // namespace eng
