/*
 * Wraps a Box2D world so callers work in room pixels, degrees and pixels per step while Box2D gets
 * metres, radians and seconds; forces and impulses pass through unscaled. The world owns the Body
 * wrappers, and each wrapper and its b2Body point at one another from create_body until
 * destroy_body. Joints are known outside by id, through a table that the destruction listener
 * keeps current when a body takes its joints with it. step() advances the simulation, consulting
 * the contact filter for disabled pairs, and contacts() and state_hash() read the outcome.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "engine/core/instance.h"

namespace eng {

namespace {

constexpr double ppm = PhysicsScale::pixels_per_metre;
constexpr double dt = PhysicsScale::step_seconds;

float to_m(double pixels) {
    return static_cast<float>(pixels / ppm);
}
double to_px(float metres) {
    return static_cast<double>(metres) * ppm;
}
b2Vec2 to_m(double x, double y) {
    return b2Vec2(to_m(x), to_m(y));
}

// Velocities cross the boundary in pixels per step, the unit instances move in.
float speed_to_mps(double px_per_step) {
    // For example, 2 pixels per step is 2 / 32 * 60 = 3.75 m/s.
    return static_cast<float>(px_per_step / ppm / dt);
}
double speed_to_px(float mps) {
    return static_cast<double>(mps) * ppm * dt;
}

// Relies on create_body having stored the wrapper's address in the user data. The ground body has
// none, so it gives null.
Body* body_of(b2Body* b) {
    return reinterpret_cast<Body*>(b->GetUserData().pointer);
}

b2BodyType to_b2(BodyType t) {
    switch (t) {
        case BodyType::static_body:
            return b2_staticBody;
        case BodyType::kinematic:
            return b2_kinematicBody;
        case BodyType::dynamic:
            break;
    }
    return b2_dynamicBody;
}

// {0, 0, 32, 0} becomes the points (0, 0) and (1, 0). An odd count throws before anything is
// converted.
std::vector<b2Vec2> to_m_points(const std::vector<double>& pts) {
    if (pts.size() % 2 != 0) throw std::invalid_argument("shape points need x,y pairs");
    std::vector<b2Vec2> out;
    out.reserve(pts.size() / 2);
    for (size_t i = 0; i + 1 < pts.size(); i += 2) out.push_back(to_m(pts[i], pts[i + 1]));
    return out;
}

void add_fixture(b2Body* body, const ShapeDef& s, uint16_t category, uint16_t mask) {
    b2FixtureDef fd;
    fd.density = static_cast<float>(s.density);
    fd.friction = static_cast<float>(s.friction);
    fd.restitution = static_cast<float>(s.restitution);
    fd.isSensor = s.sensor;
    fd.filter.categoryBits = category;
    fd.filter.maskBits = mask;

    // These live outside the switch because fd.shape only points at one of them until
    // CreateFixture makes its own copy.
    b2PolygonShape poly;
    b2CircleShape circle;
    b2ChainShape chain;
    switch (s.kind) {
        case ShapeDef::Kind::box:
            // SetAsBox takes half sizes, so a width of 16 pixels is passed as 0.25 m.
            poly.SetAsBox(to_m(s.width / 2), to_m(s.height / 2), to_m(s.offset_x, s.offset_y), 0);
            fd.shape = &poly;
            break;
        case ShapeDef::Kind::circle:
            circle.m_radius = to_m(s.radius);
            circle.m_p = to_m(s.offset_x, s.offset_y);
            fd.shape = &circle;
            break;
        case ShapeDef::Kind::polygon: {
            auto v = to_m_points(s.points);
            if (v.size() < 3 || v.size() > static_cast<size_t>(b2_maxPolygonVertices))
                throw std::invalid_argument("polygon needs 3 to 8 points");
            // Set builds the convex hull of the points, so a dent in the outline is filled in.
            poly.Set(v.data(), static_cast<int32>(v.size()));
            fd.shape = &poly;
            break;
        }
        case ShapeDef::Kind::chain: {
            auto v = to_m_points(s.points);
            if (s.loop) {
                if (v.size() < 3) throw std::invalid_argument("chain loop needs 3 points");
                // CreateLoop adds the closing edge itself. The first point must not be repeated at
                // the end, as that would make an edge of zero length.
                chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
            } else {
                if (v.size() < 2) throw std::invalid_argument("chain needs 2 points");
                // Ghosts continue the end segments straight on, so the ends behave
                // like the middle.
                b2Vec2 prev = v[0] + (v[0] - v[1]);
                // With points at x = 1 and x = 3, the ghosts land at -1 and 5.
                b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
                chain.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
            }
            fd.shape = &chain;
            break;
        }
    }
    body->CreateFixture(&fd);
}

// FNV-1a over raw bytes.
void fnv(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

// Hashes the exact bits, so the smallest drift changes the result, and 0.0 and -0.0 count as
// different. memcpy reads the bits without breaking the aliasing rules.
void fnv_float(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    fnv(h, &bits, sizeof bits);
}

}  // namespace

// Box2D's own category/mask test, plus the pairs the game turned off.
class ContactFilter : public b2ContactFilter {
public:
    explicit ContactFilter(const PhysicsWorld& w) : world_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        uint16_t ca = a->GetFilterData().categoryBits;
        uint16_t cb = b->GetFilterData().categoryBits;
        for (const auto& [x, y] : world_.disabled_pairs_) {
            // Both orders are tested because Box2D may hand over the two fixtures either way
            // round. Sharing one bit is enough: the pair (2, 4) also blocks a fixture with
            // category 6 against one with category 4.
            if (((ca & x) && (cb & y)) || ((ca & y) && (cb & x))) return false;
        }
        return true;
    }

private:
    // A reference, not a copy, so pairs added later by disable_pair are seen.
    const PhysicsWorld& world_;
};

// Box2D deletes a body's joints inside DestroyBody; this keeps the id table in step.
class DestructionListener : public b2DestructionListener {
public:
    explicit DestructionListener(PhysicsWorld& w) : world_(w) {}
    // Box2D calls this only for joints that die with a body, not for DestroyJoint, which is why
    // remove_joint erases its own table entry.
    void SayGoodbye(b2Joint* joint) override { world_.forget_joint(joint); }
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& world_;
};

// ---- Body

double Body::x() const {
    return to_px(body_->GetPosition().x);
}
double Body::y() const {
    return to_px(body_->GetPosition().y);
}

// Moves the body's origin at once, without sweeping through what lies between. Angle and velocity
// stay, and contacts are not brought up to date until the next step().
void Body::set_position(double x, double y) {
    body_->SetTransform(to_m(x, y), body_->GetAngle());
}

// y points down, so positive angles turn clockwise on screen.
double Body::angle() const {
    // The angle is not wrapped: two full turns read as 720, not 0.
    return body_->GetAngle() * 180.0 / std::numbers::pi;
}

void Body::set_angle(double degrees) {
    body_->SetTransform(body_->GetPosition(),
                        static_cast<float>(degrees * std::numbers::pi / 180.0));
}

BodyType Body::type() const {
    switch (body_->GetType()) {
        case b2_staticBody:
            return BodyType::static_body;
        case b2_kinematicBody:
            return BodyType::kinematic;
        case b2_dynamicBody:
            break;
    }
    return BodyType::dynamic;
}

double Body::vx() const {
    return speed_to_px(body_->GetLinearVelocity().x);
}
double Body::vy() const {
    return speed_to_px(body_->GetLinearVelocity().y);
}

void Body::set_velocity(double vx, double vy) {
    body_->SetLinearVelocity(b2Vec2(speed_to_mps(vx), speed_to_mps(vy)));
}

// Only the point is converted. A point away from the centre of mass also adds torque, and the
// final true wakes a sleeping body, which would otherwise ignore the force.
void Body::apply_force(double px, double py, double fx, double fy) {
    body_->ApplyForce(b2Vec2(static_cast<float>(fx), static_cast<float>(fy)), to_m(px, py), true);
}

void Body::apply_impulse(double px, double py, double ix, double iy) {
    body_->ApplyLinearImpulse(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)), to_m(px, py),
                              true);
}

double Body::mass() const {
    return body_->GetMass();
}

// A disabled body leaves collision and simulation but keeps its fixtures and joints, so it can be
// switched on again later.
void Body::set_active(bool on) {
    body_->SetEnabled(on);
}
bool Body::active() const {
    return body_->IsEnabled();
}

void Body::set_gravity(bool on) {
    // Scales gravity for this body alone; the world's gravity stays as it is.
    body_->SetGravityScale(on ? 1.0f : 0.0f);
}

void Body::set_filter(uint16_t category, uint16_t mask) {
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        // Starting from the current filter keeps its group index. SetFilterData also makes Box2D
        // re-check existing contacts, so the change reaches bodies already touching.
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = category;
        filter.maskBits = mask;
        f->SetFilterData(filter);
    }
}

void Body::set_sensor(bool on) {
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(on);
}

// ---- PhysicsWorld

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      filter_(std::make_unique<ContactFilter>(*this)),
      listener_(std::make_unique<DestructionListener>(*this)) {
    // Box2D keeps plain pointers to both objects, so they must live as long as the world does.
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(listener_.get());
}

// Members are destroyed in reverse order of declaration, so without the explicit reset the filter
// and listener would be gone before the world that points at them.
PhysicsWorld::~PhysicsWorld() {
    // The world goes first: it frees its bodies without calling back.
    world_.reset();
}

void PhysicsWorld::set_gravity(double pixels_per_step2) {
    gravity_ = pixels_per_step2;
    // For example, 0.5 pixels per step squared becomes 0.5 / 32 * 3600 = 56.25 m/s². The caller's
    // own value is kept in gravity_, so gravity() returns it without float rounding.
    world_->SetGravity(b2Vec2(0, static_cast<float>(pixels_per_step2 / ppm / (dt * dt))));
}

Body* PhysicsWorld::create_body(Instance* owner, const BodyDef& def) {
    // Box2D refuses to create bodies while it is stepping, so this must not be reached from a
    // callback during step().
    assert(!world_->IsLocked());
    b2BodyDef bd;
    bd.type = to_b2(def.type);
    bd.position = to_m(def.x, def.y);
    bd.fixedRotation = def.fixed_rotation;
    bd.bullet = def.bullet;
    bd.gravityScale = def.gravity ? 1.0f : 0.0f;
    bd.linearDamping = static_cast<float>(def.linear_damping);

    auto body = std::make_unique<Body>();
    body->owner_ = owner;
    body->order_ = next_order_++;
    // The wrapper must exist before CreateBody, which copies this definition. Its address stays
    // good when bodies_ grows, since only the unique_ptr moves.
    bd.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
    body->body_ = world_->CreateBody(&bd);
    try {
        for (const ShapeDef& s : def.shapes) add_fixture(body->body_, s, def.category, def.mask);
    } catch (...) {
        // A bad shape throws from add_fixture. Without this cleanup the b2Body would stay in the
        // world with user data pointing at a freed wrapper.
        world_->DestroyBody(body->body_);
        throw;
    }
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

void PhysicsWorld::destroy_body(Body* body) {
    if (!body) return;
    assert(!world_->IsLocked());
    // Compares addresses only, so a pointer this world does not own is ignored without being read.
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [body](const auto& p) { return p.get() == body; });
    if (it == bodies_.end()) return;
    world_->DestroyBody(body->body_);  // says goodbye to each joint first
    // The owner may already point at another body, and that link must survive.
    if (body->owner_ && body->owner_->body == body) body->owner_->body = nullptr;
    // The wrapper goes last because the lines above still read it. The iterator is still valid, as
    // the joint callback changes only joints_.
    bodies_.erase(it);
}

// Drops the table entry only; Box2D frees the joint itself.
void PhysicsWorld::forget_joint(b2Joint* joint) {
    std::erase_if(joints_, [joint](const JointEntry& e) { return e.joint == joint; });
}

// Made on first use, and kept out of bodies_, so it appears in neither body_count() nor
// state_hash().
b2Body* PhysicsWorld::ground() {
    if (!ground_) {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        ground_ = world_->CreateBody(&bd);
    }
    return ground_;
}

JointId PhysicsWorld::add_friction_joint(Body* a, Body* b, double max_force, double max_torque) {
    b2FrictionJointDef jd;
    b2Body* other = b ? b->body_ : ground();
    jd.Initialize(a->body_, other, a->body_->GetWorldCenter());
    jd.maxForce = static_cast<float>(max_force);
    jd.maxTorque = static_cast<float>(max_torque);
    // a rider still stands on what it rides: the joint only adds the drag
    jd.collideConnected = true;
    // Ids start at 1 and are not reused, so an old id cannot come to name a newer joint.
    JointId id = next_joint_++;
    joints_.push_back({id, world_->CreateJoint(&jd)});
    return id;
}

JointId PhysicsWorld::add_distance_joint(Body* a, Body* b, double ax, double ay, double bx,
                                         double by, double frequency_hz, double damping) {
    b2DistanceJointDef jd;
    b2Body* other = b ? b->body_ : ground();
    // Initialize takes the present distance between the anchors as the joint's length. With no
    // frequency given, that distance is held rigidly.
    jd.Initialize(a->body_, other, to_m(ax, ay), to_m(bx, by));
    if (frequency_hz > 0) {
        // Box2D treats equal min and max lengths as a rod, so a spring needs room.
        jd.minLength = 0;
        jd.maxLength = FLT_MAX;
        // Stiffness is worked out from the bodies' masses at this moment, so their shapes must
        // already be in place. Damping is a ratio, where 1 is critical damping.
        b2LinearStiffness(jd.stiffness, jd.damping, static_cast<float>(frequency_hz),
                          static_cast<float>(damping), jd.bodyA, jd.bodyB);
    }
    JointId id = next_joint_++;
    joints_.push_back({id, world_->CreateJoint(&jd)});
    return id;
}

void PhysicsWorld::remove_joint(JointId id) {
    auto it = std::find_if(joints_.begin(), joints_.end(),
                           [id](const JointEntry& e) { return e.id == id; });
    if (it == joints_.end()) return;
    // Copied out first because the erase invalidates the iterator.
    b2Joint* j = it->joint;
    joints_.erase(it);
    world_->DestroyJoint(j);
}

bool PhysicsWorld::joint_exists(JointId id) const {
    return std::any_of(joints_.begin(), joints_.end(),
                       [id](const JointEntry& e) { return e.id == id; });
}

void PhysicsWorld::disable_pair(uint16_t category_a, uint16_t category_b) {
    // Adding the same pair twice changes nothing except one more comparison per test.
    disabled_pairs_.emplace_back(category_a, category_b);
    // Contacts that already exist are re-checked against the filter on the next step.
    for (const auto& b : bodies_)
        for (b2Fixture* f = b->body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::step() {
    // Each call advances exactly 1/60 s, however long the real frame took, which keeps runs
    // repeatable.
    world_->Step(static_cast<float>(dt), PhysicsScale::velocity_iterations,
                 PhysicsScale::position_iterations);
}

std::vector<Body*> PhysicsWorld::contacts(const Body* body) const {
    std::vector<Body*> out;
    if (!body) return out;
    for (b2ContactEdge* e = body->body_->GetContactList(); e; e = e->next) {
        // Box2D also lists pairs whose bounding boxes merely overlap, so those not really touching
        // are skipped.
        if (!e->contact->IsTouching()) continue;
        Body* other = body_of(e->other);
        // Two bodies with several fixtures can share several contacts, but the other body is
        // listed once.
        if (other && std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
    // Box2D's contact order is an internal detail. Sorting by creation order gives callers a
    // stable sequence.
    std::sort(out.begin(), out.end(),
              [](const Body* a, const Body* b) { return a->order_ < b->order_; });
    return out;
}

uint64_t PhysicsWorld::state_hash() const {
    uint64_t h = 14695981039346656037ull;
    // The bytes are folded in sequence, so body order matters. bodies_ stays in creation order
    // because erasing keeps the rest in place. An empty world returns the starting value.
    for (const auto& b : bodies_) {
        const b2Body* r = b->body_;
        fnv_float(h, r->GetPosition().x);
        fnv_float(h, r->GetPosition().y);
        fnv_float(h, r->GetAngle());
        fnv_float(h, r->GetLinearVelocity().x);
        fnv_float(h, r->GetLinearVelocity().y);
        fnv_float(h, r->GetAngularVelocity());
    }
    return h;
}

size_t PhysicsWorld::body_count() const {
    return bodies_.size();
}

}  // namespace eng
