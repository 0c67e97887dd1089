#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/types.h"

namespace eng {

class Instance;
struct KindInfo;

/**
 * Collision queries against a kind and its descendants.
 *
 * Edge convention: an instance's bounding box is half-open in room pixels
 * ([left, right) x [top, bottom)); a query point is inside when it lies in that
 * box; a query rectangle [x1, x2] x [y1, y2] (corners in any order, inclusive)
 * meets a box when it overlaps it or touches it from inside, so a rectangle of
 * zero size acts as a point. Precise tests then look at the mask pixel under
 * each covered point, through the instance's scale and rotation; a rectangle or a
 * place() covers the pixel centres inside it. A precise query is precise only
 * against sprites marked precise; the others answer with their box.
 *
 * Only active, live instances are found; the earliest created wins when several match.
 */
/** An instance's bounding box in room pixels (mask or sprite, scale, rotation, origin). */
Box instance_box(const Instance& inst);

class Collision {
public:
    /** instances: every live instance in creation order, as the runtime keeps them. */
    explicit Collision(const std::vector<Instance*>& instances);

    Instance* point(double x, double y, const KindInfo& kind, bool precise,
                    const Instance* notme) const;
    Instance* rectangle(double x1, double y1, double x2, double y2, const KindInfo& kind,
                        bool precise, const Instance* notme) const;
    Instance* line(double x1, double y1, double x2, double y2, const KindInfo& kind, bool precise,
                   const Instance* notme) const;
    /** self's shape moved to (x, y) against kind; precise when either side's sprite is. */
    Instance* place(const Instance& self, double x, double y, const KindInfo& kind) const;

    std::vector<Instance*> point_all(double x, double y, const KindInfo& kind, bool precise,
                                     const Instance* notme) const;
    std::vector<Instance*> rectangle_all(double x1, double y1, double x2, double y2,
                                         const KindInfo& kind, bool precise,
                                         const Instance* notme) const;
    std::vector<Instance*> line_all(double x1, double y1, double x2, double y2,
                                    const KindInfo& kind, bool precise,
                                    const Instance* notme) const;
    std::vector<Instance*> place_all(const Instance& self, double x, double y,
                                     const KindInfo& kind) const;

    /** Whether the instance's own shape covers the room point (precise or box). */
    bool covers(const Instance& inst, double x, double y, bool precise) const;

    /** Grid entries the queries have looked at so far: their cost, for tests and benchmarks. */
    size_t examined() const;

    // Grid upkeep, called by the frame: everything at phase start, one instance
    // after each of its events, and on creation and removal.
    void rebuild();
    void update(Instance& inst);
    void remove(const Instance& inst);

private:
    struct Entry;
    template <class Test>
    Instance* first_hit(bool with_mask, Test&& test) const;
    template <class Test>
    std::vector<Instance*> all_hits(bool with_mask, Test&& test) const;
    const std::vector<Instance*>& instances_;
    // cell size and grid storage are private to the implementation
    struct Grid;
    std::unique_ptr<Grid> grid_;

public:
    ~Collision();
};

}  // namespace eng
