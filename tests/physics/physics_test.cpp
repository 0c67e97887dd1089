/*
 * Drives physics worlds directly, without a game, and compares the outcome with numbers worked out
 * by hand. A test builds a world, adds boxes through the helpers, sets gravity, velocities, forces
 * or joints, steps the world and reads the bodies back. Positions and speeds are given in pixels
 * and steps while the simulation counts in metres and seconds, so expected values are converted
 * with the two constants below. Bodies are reached through plain pointers owned by their world,
 * which must outlive their use.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using eng::Body;
using eng::BodyDef;
using eng::BodyType;
using eng::PhysicsScale;
using eng::PhysicsWorld;
using eng::ShapeDef;

// A speed in metres per second becomes pixels per step when multiplied by ppm and then by dt.
constexpr double ppm = PhysicsScale::pixels_per_metre;
constexpr double dt = PhysicsScale::step_seconds;

// x and y are the centre of the box: one 32 px high at y 208 has its top at 208 - 16 = 192.
BodyDef box_def(BodyType type, double x, double y, double w = 16, double h = 16,
                double friction = 0.2) {
    BodyDef d;
    d.type = type;
    d.x = x;
    d.y = y;
    ShapeDef s;
    s.width = w;
    s.height = h;
    s.friction = friction;
    d.shapes.push_back(s);
    return d;
}

Body* add_box(PhysicsWorld& w, BodyType type, double x, double y, double width = 16,
              double height = 16, double friction = 0.2) {
    return w.create_body(nullptr, box_def(type, x, y, width, height, friction));
}

void run(PhysicsWorld& w, int steps) {
    for (int i = 0; i < steps; ++i) w.step();
}

// A walled pit with rows of bouncing boxes; deterministic inputs only.
std::vector<Body*> build_stress_scene(PhysicsWorld& w, int boxes) {
    std::vector<Body*> out;
    w.set_gravity(0.3);
    add_box(w, BodyType::static_body, 320, 470, 640, 20);  // floor
    add_box(w, BodyType::static_body, 10, 240, 20, 480);   // walls
    add_box(w, BodyType::static_body, 630, 240, 20, 480);
    // Rows of twenty, 28 px apart: box 0 starts at (40, 40), box 19 at (572, 40) and box 20 at
    // (40, 68). At 12 px wide they start clear of each other.
    for (int i = 0; i < boxes; ++i) {
        BodyDef d = box_def(BodyType::dynamic, 40 + (i % 20) * 28, 40 + (i / 20) * 28, 12, 12);
        d.shapes[0].restitution = 0.5;
        Body* b = w.create_body(nullptr, d);
        // The remainders give speeds from -3 to 3 across and -2 to 2 down, so neighbours move
        // differently and run into each other while staying the same in every run.
        b->set_velocity((i % 7) - 3.0, (i % 5) - 2.0);
        out.push_back(b);
    }
    return out;
}

// ---- units and integration

TEST(PhysicsUnits, VelocityIsPixelsPerStep) {
    PhysicsWorld w;
    Body* b = add_box(w, BodyType::dynamic, 100, 100);
    b->set_velocity(3, -2);
    EXPECT_NEAR(b->vx(), 3, 1e-4);
    EXPECT_NEAR(b->vy(), -2, 1e-4);
    // With no gravity set the speed holds, so ten steps give 100 + 10 * 3 = 130 and 100 - 10 * 2 =
    // 80.
    run(w, 10);
    EXPECT_NEAR(b->x(), 130, 1e-3);
    EXPECT_NEAR(b->y(), 80, 1e-3);
}

TEST(PhysicsUnits, GravityFallMatchesPixelsPerStepSquared) {
    PhysicsWorld w;
    w.set_gravity(0.5);
    EXPECT_DOUBLE_EQ(w.gravity(), 0.5);
    Body* falling = add_box(w, BodyType::dynamic, 100, 0);
    // Gravity can be refused in two ways, in the definition or later on the live body, and both
    // must leave the box exactly where it was.
    BodyDef floating_def = box_def(BodyType::dynamic, 200, 0);
    floating_def.gravity = false;
    Body* floating = w.create_body(nullptr, floating_def);
    Body* switched_off = add_box(w, BodyType::dynamic, 300, 0);
    switched_off->set_gravity(false);

    const int n = 40;
    run(w, n);
    // Semi-implicit Euler: v grows first, then moves, so the sum runs 1..n.
    const double expected = 0.5 * n * (n + 1) / 2.0;
    // For 40 steps this is 0.5 * 820 = 410 px. The continuous formula would give 400, and the 1%
    // tolerance of 4.1 px is tight enough to tell them apart.
    EXPECT_NEAR(falling->y(), expected, expected * 0.01);
    EXPECT_NEAR(falling->vy(), 0.5 * n, 0.01);
    EXPECT_NEAR(falling->x(), 100, 1e-4);
    EXPECT_DOUBLE_EQ(floating->y(), 0);
    EXPECT_DOUBLE_EQ(switched_off->y(), 0);
}

TEST(PhysicsUnits, ForceActsForOneStepAndImpulseAtOnce) {
    struct Case {
        const char* name;
        bool impulse;
        double dv_px_per_step;  // expected change for 1 N (N s) on the box's mass
    };
    // The expected changes depend on the mass, so it is read once from a throwaway box of the same
    // size.
    PhysicsWorld probe;
    const double m = add_box(probe, BodyType::dynamic, 0, 0)->mass();
    ASSERT_NEAR(m, (16 / ppm) * (16 / ppm), 1e-6);  // density 1 kg/m^2

    // A force divided by mass is an acceleration, and one dt turns it into a speed; an impulse
    // divided by mass is a speed already. The remaining ppm * dt converts to pixels per step, so
    // the force case has one more dt.
    const Case cases[] = {
        {"force", false, 2.0 / m * dt * ppm * dt},
        {"impulse", true, 2.0 / m * ppm * dt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        Body* b = add_box(w, BodyType::dynamic, 100, 100);
        // Off centre on a fixed-rotation body: all of it goes into the line of motion.
        if (c.impulse)
            b->apply_impulse(100, 104, 2, 0);
        else
            b->apply_force(100, 104, 2, 0);
        // The step is needed in the force case, where the speed changes only as the world
        // advances.
        w.step();
        EXPECT_NEAR(b->vx(), c.dv_px_per_step, c.dv_px_per_step * 1e-3);
        EXPECT_NEAR(b->vy(), 0, 1e-6);
        EXPECT_DOUBLE_EQ(b->angle(), 0);
        w.step();  // nothing new applied: the speed holds
        EXPECT_NEAR(b->vx(), c.dv_px_per_step, c.dv_px_per_step * 1e-3);
    }
}

TEST(PhysicsUnits, PositionAndAngleRoundTrip) {
    PhysicsWorld w;
    BodyDef d = box_def(BodyType::dynamic, 0, 0);
    // Turned off so that the angle is not held by the fixed rotation the other boxes have by
    // default.
    d.fixed_rotation = false;
    Body* b = w.create_body(nullptr, d);
    b->set_position(123.5, -40.25);
    b->set_angle(30);
    EXPECT_NEAR(b->x(), 123.5, 1e-3);
    EXPECT_NEAR(b->y(), -40.25, 1e-3);
    EXPECT_NEAR(b->angle(), 30, 1e-4);
}

// ---- contact behaviour

TEST(PhysicsContact, BoxRestingOnStaticBoxStaysPut) {
    PhysicsWorld w;
    w.set_gravity(0.5);
    Body* ground = add_box(w, BodyType::static_body, 160, 208, 320, 32);  // top at y = 192
    Body* box = add_box(w, BodyType::dynamic, 160, 184);                  // bottom at 192
    run(w, 30);
    // Later drift is measured from here and not from 184, because the solver may leave a small gap
    // or overlap when the box comes to rest.
    const double settled = box->y();
    EXPECT_NEAR(settled, 184, 1.0);
    run(w, 600);
    EXPECT_NEAR(box->y(), settled, 0.05);
    EXPECT_NEAR(box->x(), 160, 1e-3);
    EXPECT_NEAR(box->vy(), 0, 0.05);
    EXPECT_EQ(w.contacts(box), std::vector<Body*>{ground});
}

// Boxes sliding over separate tiles can catch on the inner edges where two tiles meet. In a chain
// neighbouring edges share a vertex, so contact should pass from one to the next without a bump.
TEST(PhysicsContact, BoxSlidesOverMergedChainGroundWithoutSnagging) {
    PhysicsWorld w;
    w.set_gravity(0.5);
    // Twenty 16 px tiles merged into one chain, one vertex per tile corner, left to right.
    BodyDef ground;
    ground.type = BodyType::static_body;
    ShapeDef chain;
    chain.kind = ShapeDef::Kind::chain;
    chain.friction = 0;
    // Points are a flat list of x, y pairs. Twenty-one vertices make twenty edges, from x 0 to
    // 320.
    for (int i = 0; i <= 20; ++i) {
        chain.points.push_back(i * 16.0);
        chain.points.push_back(200);
    }
    ground.shapes.push_back(chain);
    w.create_body(nullptr, ground);

    Body* box = add_box(w, BodyType::dynamic, 20, 191, 16, 16, 0);
    // The box starts with its bottom at 191 + 8 = 199, 1 px above the chain. Both have zero
    // friction, so nothing but a snag could slow it.
    run(w, 20);  // settle onto the ground
    box->set_velocity(3, box->vy());
    w.step();
    int seams_crossed = 0;
    double last_x = box->x();
    // A box that got stuck would fail the speed check and leave the test, so this loop cannot
    // hang. Stopping near 290 keeps its right edge, 8 px further on, short of the chain's end at
    // 320.
    while (box->x() < 290) {
        w.step();
        ASSERT_NEAR(box->vx(), 3, 0.01) << "at x=" << box->x();
        ASSERT_NEAR(box->y(), 191.5, 0.5) << "at x=" << box->x();
        // Whole tile numbers before and after the step are compared. From about x 23, tile 1, to x
        // 290, tile 18, that adds up to 17 seams.
        seams_crossed += static_cast<int>(box->x() / 16) - static_cast<int>(last_x / 16);
        last_x = box->x();
    }
    EXPECT_GE(seams_crossed, 15);
}

TEST(PhysicsContact, KinematicBodyFollowsItsVelocityWhateverHitsIt) {
    PhysicsWorld w;
    w.set_gravity(0.5);
    Body* platform = add_box(w, BodyType::kinematic, 100, 200, 64, 16);
    platform->set_velocity(2, 0);
    BodyDef heavy = box_def(BodyType::dynamic, 100, 150, 32, 32);
    // With four times the area and fifty times the density it weighs 200 times as much as a plain
    // box, so any give in the platform would show.
    heavy.shapes[0].density = 50;
    w.create_body(nullptr, heavy);                           // lands on it
    Body* rammer = add_box(w, BodyType::dynamic, 260, 200);  // flies into its side
    // Without gravity it flies level. The 120 px between the two sides close at 8 px per step, so
    // it hits after about 15 of the 60 steps.
    rammer->set_gravity(false);
    rammer->set_velocity(-6, 0);
    for (int i = 1; i <= 60; ++i) {
        w.step();
        ASSERT_NEAR(platform->x(), 100 + 2 * i, 1e-3);
        ASSERT_NEAR(platform->y(), 200, 1e-6);
    }
    EXPECT_NEAR(platform->vx(), 2, 1e-5);
    EXPECT_GT(rammer->vx(), 0);  // the platform pushes it, not the other way round
}

TEST(PhysicsContact, ContactsListTouchingBodiesInCreationOrder) {
    PhysicsWorld w;
    w.set_gravity(0.5);
    // Created out of place order, so Box2D's own contact list order differs.
    Body* middle = add_box(w, BodyType::static_body, 120, 208, 16, 16);
    Body* left = add_box(w, BodyType::static_body, 104, 208, 16, 16);
    Body* right = add_box(w, BodyType::static_body, 136, 208, 16, 16);
    // 44 px wide, the plank reaches from 98 to 142 and so rests on all three tiles, which cover 96
    // to 144.
    Body* plank = add_box(w, BodyType::dynamic, 120, 194, 44, 8);
    add_box(w, BodyType::static_body, 300, 208, 16, 16);  // never touched
    run(w, 30);
    // The expected order is that of creation, not left to right, so code that walks the list gets
    // a repeatable order.
    EXPECT_EQ(w.contacts(plank), (std::vector<Body*>{middle, left, right}));
    EXPECT_EQ(w.contacts(middle), std::vector<Body*>{plank});
}

TEST(PhysicsContact, SensorOverlapsWithoutPushing) {
    PhysicsWorld w;
    w.set_gravity(0.5);
    Body* ground = add_box(w, BodyType::static_body, 100, 208, 200, 16);
    Body* box = add_box(w, BodyType::dynamic, 100, 180);
    box->set_sensor(true);
    // Eight steps of fall are 0.5 * 36 = 18 px, which puts the centre at 198, inside the ground.
    run(w, 8);
    // These bounds are where a 16 px box overlaps ground reaching from 200 to 216, so the contact
    // check below looks at a true overlap.
    ASSERT_GT(box->y(), 192);
    ASSERT_LT(box->y(), 224);
    EXPECT_EQ(w.contacts(box), std::vector<Body*>{ground});
    run(w, 30);
    EXPECT_GT(box->y(), 240);  // fell through
}

// ---- filtering

TEST(PhysicsFilter, CategoriesMasksAndDisabledPairsDecideWhoCollides) {
    struct Case {
        const char* name;
        uint16_t mask_a;
        bool disable_pair;
        bool passes;
    };
    // Only a's mask changes, b keeps its default: one side leaving the other out is enough to stop
    // the collision.
    const Case cases[] = {
        {"default collides", 0xFFFF, false, false},
        {"mask leaves out the other category", 0xFFFF & ~4, false, true},
        {"disabled pair", 0xFFFF, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        if (c.disable_pair) w.disable_pair(4, 2);  // either order disables both ways
        BodyDef da = box_def(BodyType::dynamic, 100, 100);
        da.category = 2;
        da.mask = c.mask_a;
        BodyDef db = box_def(BodyType::dynamic, 200, 100);
        db.category = 4;
        Body* a = w.create_body(nullptr, da);
        Body* b = w.create_body(nullptr, db);
        // They close the 100 px between them at 8 px per step. Passing freely, they end at 260 and
        // 40 after 40 steps; if they collide, a stays on the left.
        a->set_velocity(4, 0);
        b->set_velocity(-4, 0);
        run(w, 40);
        EXPECT_EQ(a->x() > b->x(), c.passes);
    }
}

TEST(PhysicsFilter, DisablingAPairDropsContactsAlreadyTouching) {
    PhysicsWorld w;
    w.set_gravity(0.5);
    BodyDef gd = box_def(BodyType::static_body, 100, 208, 200, 16);
    gd.category = 8;
    w.create_body(nullptr, gd);
    BodyDef bd = box_def(BodyType::dynamic, 100, 192);
    bd.category = 16;
    Body* box = w.create_body(nullptr, bd);
    run(w, 30);
    ASSERT_NEAR(box->y(), 192, 1);
    // Box2D does not filter a standing contact again unless it is told to, so the new rule has to
    // reach the pair that is already touching, or the box would go on resting there.
    w.disable_pair(8, 16);
    run(w, 30);
    EXPECT_GT(box->y(), 230);
    EXPECT_TRUE(w.contacts(box).empty());
}

TEST(PhysicsFilter, InactiveBodyNeitherMovesNorCollides) {
    PhysicsWorld w;
    w.set_gravity(0.5);
    Body* ghost = add_box(w, BodyType::dynamic, 100, 100);
    ghost->set_active(false);
    EXPECT_FALSE(ghost->active());
    // Thirty steps of fall are about 232 px, which takes the dropper right through the place where
    // the ghost stands.
    Body* dropper = add_box(w, BodyType::dynamic, 100, 60);
    run(w, 30);
    EXPECT_DOUBLE_EQ(ghost->y(), 100);
    EXPECT_GT(dropper->y(), 120);  // went straight through
    ghost->set_active(true);
    run(w, 5);
    EXPECT_GT(ghost->y(), 100);
}

// ---- joints

TEST(PhysicsJoint, FrictionJointAgainstTheWorldSlowsAtMaxForce) {
    PhysicsWorld w;
    Body* free_box = add_box(w, BodyType::dynamic, 100, 100);
    Body* braked = add_box(w, BodyType::dynamic, 100, 200);
    free_box->set_velocity(5, 0);
    braked->set_velocity(5, 0);
    // A null second body ties the box to the world itself. The limits are 1 N of force and no
    // torque.
    const eng::JointId id = w.add_friction_joint(braked, nullptr, 1.0, 0);
    EXPECT_TRUE(w.joint_exists(id));
    run(w, 10);
    const double decel = 1.0 / braked->mass() * dt * ppm * dt;  // px/step lost per step
    // The free box keeps its speed, so the loss comes from the joint alone: the same amount in
    // each of the ten steps.
    EXPECT_NEAR(braked->vx(), 5 - 10 * decel, 0.01);
    EXPECT_NEAR(free_box->vx(), 5, 1e-4);
    // Long enough to use up the speed. Friction may bring the box to a stop but must not push it
    // backwards.
    run(w, 300);
    EXPECT_NEAR(braked->vx(), 0, 1e-3);
    EXPECT_NEAR(braked->y(), 200, 1e-3);
}

TEST(PhysicsJoint, FrictionJointBetweenBodiesDragsTheOtherAlong) {
    PhysicsWorld w;
    Body* a = add_box(w, BodyType::dynamic, 100, 100);
    Body* b = add_box(w, BodyType::dynamic, 100, 200);
    a->set_velocity(4, 0);
    w.add_friction_joint(a, b, 100, 0);
    run(w, 30);
    EXPECT_NEAR(a->vx(), b->vx(), 1e-3);  // the strong joint locks their relative motion
    // Only a was moving, so its 4 px per step are split in two.
    EXPECT_NEAR(a->vx(), 2, 1e-2);        // momentum shared between equal masses
}

TEST(PhysicsJoint, DistanceJointKeepsLengthAndSpringSettlesAtStretch) {
    const double g = 0.5;
    struct Case {
        const char* name;
        double hz, damping;
        double expected;  // settled distance from the anchor
        double tolerance;
    };
    const double omega = 2 * 3.14159265358979 * 2.0;
    // g is first turned from pixels per step squared into metres per second squared. The mass
    // cancels out, leaving g divided by omega squared.
    const double stretch_m = (g / ppm / (dt * dt)) / (omega * omega);  // m g / k with k = m w^2
    const Case cases[] = {
        {"rigid", 0, 0, 64, 0.5},
        {"spring", 2.0, 1.0, 64 + stretch_m * ppm, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        w.set_gravity(g);
        Body* bob = add_box(w, BodyType::dynamic, 100, 164, 8, 8);
        // The bob starts 64 px below the anchor, which becomes the joint's length. A frequency of
        // 0 means a rigid rod.
        w.add_distance_joint(bob, nullptr, 100, 164, 100, 100, c.hz, c.damping);
        if (c.hz == 0) {
            bob->set_velocity(3, 0);  // swing it: the rod holds at every step
            for (int i = 0; i < 300; ++i) {
                w.step();
                ASSERT_NEAR(std::hypot(bob->x() - 100, bob->y() - 100), 64, c.tolerance);
            }
        } else {
            // A damping ratio of 1 is critical, so the spring settles without swinging on and only
            // its final length is checked.
            run(w, 600);
        }
        EXPECT_NEAR(std::hypot(bob->x() - 100, bob->y() - 100), c.expected, c.tolerance);
    }
}

TEST(PhysicsJoint, RemovingTwiceAndDestroyingBodiesWithJointsIsHarmless) {
    PhysicsWorld w;
    w.set_gravity(0.5);
    Body* a = add_box(w, BodyType::dynamic, 100, 100);
    Body* b = add_box(w, BodyType::dynamic, 140, 100);
    Body* c = add_box(w, BodyType::dynamic, 180, 100);
    const eng::JointId ab = w.add_distance_joint(a, b, 100, 100, 140, 100);
    const eng::JointId a_world = w.add_friction_joint(a, nullptr, 1, 1);
    const eng::JointId bc = w.add_distance_joint(b, c, 140, 100, 180, 100);
    const eng::JointId removed = w.add_friction_joint(c, nullptr, 1, 1);
    EXPECT_NE(ab, a_world);

    w.remove_joint(removed);
    w.remove_joint(removed);
    // An id this world has not handed out must be ignored as well.
    w.remove_joint(12345);
    EXPECT_FALSE(w.joint_exists(removed));

    // Destroying a body takes along the joints attached to it, to another body or to the world,
    // and no others.
    w.destroy_body(a);
    EXPECT_FALSE(w.joint_exists(ab));
    EXPECT_FALSE(w.joint_exists(a_world));
    EXPECT_TRUE(w.joint_exists(bc));
    w.remove_joint(ab);  // its body is gone
    w.remove_joint(a_world);
    EXPECT_EQ(w.body_count(), 2u);
    run(w, 10);
    // b and c fall together, so the joint that is left must still hold them 40 px apart.
    EXPECT_NEAR(std::hypot(c->x() - b->x(), c->y() - b->y()), 40, 0.5);

    w.destroy_body(b);
    w.destroy_body(nullptr);
    EXPECT_FALSE(w.joint_exists(bc));
    run(w, 10);
    EXPECT_EQ(w.body_count(), 1u);
    // Ids are never reused, so a stale id cannot remove a new joint.
    const eng::JointId fresh = w.add_friction_joint(c, nullptr, 1, 1);
    w.remove_joint(bc);
    EXPECT_TRUE(w.joint_exists(fresh));
}

// ---- determinism

TEST(PhysicsDeterminism, IdenticalWorldsHashTheSameAndANudgeShows) {
    PhysicsWorld one, two;
    build_stress_scene(one, 100);
    std::vector<Body*> two_bodies = build_stress_scene(two, 100);
    const uint64_t at_start = one.state_hash();
    EXPECT_EQ(at_start, two.state_hash());
    run(one, 300);
    run(two, 300);
    EXPECT_EQ(one.state_hash(), two.state_hash());
    // Guards against a hash that ignores movement, which would make the comparison above pass for
    // nothing.
    EXPECT_NE(one.state_hash(), at_start);

    Body* last = two_bodies.back();
    // No step follows, so the hash itself must cover velocities; equal positions are not enough.
    last->set_velocity(last->vx() + 0.001, last->vy());
    EXPECT_NE(one.state_hash(), two.state_hash());
}

// Pinned: a change here means the world's numbers (scale, step, iterations, shapes) moved.
TEST(PhysicsDeterminism, StressSceneGoldenHash) {
    PhysicsWorld w;
    build_stress_scene(w, 100);
    // The test above compares two worlds within one run; a fixed value also catches a change that
    // affects both alike.
    run(w, 300);
    EXPECT_EQ(w.state_hash(), 0xd717cd5f1b5d56c3ull);
}

}  // namespace
