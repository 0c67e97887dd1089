#include "engine/collision/collision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/core/instance.h"
#include "engine/core/registry.h"
#include "engine/sprite/sprite.h"

namespace eng {

namespace {

constexpr double cell_size = 32;
constexpr double max_entry_cells = 64;  // boxes spanning more live in the oversize list
constexpr long max_query_cells = 1024;  // queries spanning more scan every entry instead
// A room point on a local pixel edge belongs to the pixel right of and below it in
// the room, whatever the mirroring or rotation, just as it does for the box.
constexpr double edge_nudge = 1e-6;
constexpr double inf = std::numeric_limits<double>::infinity();

/** An instance's collision shape with its origin at some room point. */
struct Shape {
    const Sprite* spr = nullptr;
    double x = 0, y = 0;
    double xs = 1, ys = 1;
    double c = 1, s = 0;         // cosine and sine of the angle
    const Mask* mask = nullptr;  // set when the sprite wants precise tests
    Box box;
};

// Exact terms for quarter turns keep rotated boxes on whole pixels.
void angle_terms(double degrees, double& c, double& s) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360;
    if (a == 0 || !std::isfinite(a)) {
        c = 1, s = 0;
    } else if (a == 90) {
        c = 0, s = 1;
    } else if (a == 180) {
        c = -1, s = 0;
    } else if (a == 270) {
        c = 0, s = -1;
    } else {
        double r = a * std::numbers::pi / 180;
        c = std::cos(r), s = std::sin(r);
    }
}

int mask_frame(const Instance& inst, size_t n) {
    double f = std::floor(inst.image_index);
    if (!std::isfinite(f)) return 0;
    f = std::fmod(f, static_cast<double>(n));
    if (f < 0) f += static_cast<double>(n);
    return static_cast<int>(f);
}

// Angles are degrees counter-clockwise on screen: with y down, a positive angle turns
// the sprite's top toward the left. A local offset (lx, ly) lands at
// (c*lx + s*ly, -s*lx + c*ly); the renderer rotates the same way.
void place_box(Shape& sh) {
    const Sprite* spr = sh.spr;
    const double x = sh.x, y = sh.y;
    double l = (spr->bbox_left - spr->origin_x) * sh.xs;
    double r = (spr->bbox_right - spr->origin_x) * sh.xs;
    double t = (spr->bbox_top - spr->origin_y) * sh.ys;
    double b = (spr->bbox_bottom - spr->origin_y) * sh.ys;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    Box box;
    if (sh.c == 1 && sh.s == 0) {
        box = {x + l, y + t, x + r, y + b};
    } else {
        double minx = inf, miny = inf, maxx = -inf, maxy = -inf;
        for (double lx : {l, r}) {
            for (double ly : {t, b}) {
                double wx = sh.c * lx + sh.s * ly, wy = -sh.s * lx + sh.c * ly;
                minx = std::min(minx, wx), maxx = std::max(maxx, wx);
                miny = std::min(miny, wy), maxy = std::max(maxy, wy);
            }
        }
        box = {x + minx, y + miny, x + maxx, y + maxy};
    }
    if (std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) &&
        std::isfinite(box.bottom) && !box.empty())
        sh.box = box;
}

Shape shape_of(const Instance& inst, double x, double y, bool with_mask = true) {
    Shape sh;
    const Sprite* spr = inst.mask ? inst.mask : inst.sprite;
    if (!spr) return sh;
    sh.spr = spr;
    sh.x = x;
    sh.y = y;
    sh.xs = inst.image_xscale;
    sh.ys = inst.image_yscale;
    if (inst.image_angle != 0) angle_terms(inst.image_angle, sh.c, sh.s);
    if (with_mask && spr->precise && !spr->masks.empty())
        sh.mask = &spr->masks[static_cast<size_t>(mask_frame(inst, spr->masks.size()))];
    place_box(sh);
    return sh;
}

/** The mask pixel under a room point (already known to be in the box). */
bool mask_hit(const Shape& sh, double px, double py) {
    double dx = px + edge_nudge - sh.x, dy = py + edge_nudge - sh.y;
    double lx = sh.c * dx - sh.s * dy, ly = sh.s * dx + sh.c * dy;
    double u = std::floor(lx / sh.xs + sh.spr->origin_x);
    double v = std::floor(ly / sh.ys + sh.spr->origin_y);
    if (u < sh.spr->bbox_left || u >= sh.spr->bbox_right || v < sh.spr->bbox_top ||
        v >= sh.spr->bbox_bottom)
        return false;
    return sh.mask->at(static_cast<int>(u), static_cast<int>(v));
}

bool covers(const Shape& sh, double px, double py, bool precise) {
    if (!sh.box.contains(px, py)) return false;
    return !(precise && sh.mask) || mask_hit(sh, px, py);
}

/**
 * Sample coordinates on one axis: the pixel centres c with lo <= c, c <= hi_closed
 * and c < hi_open; or lo alone when there is none, so thin spans still get a look.
 */
struct Samples {
    double first = 0;
    long count = 1;
};
Samples samples(double lo, double hi_closed, double hi_open) {
    double k0 = std::ceil(lo - 0.5);
    double k1 = std::min(std::floor(hi_closed - 0.5), std::ceil(hi_open - 0.5) - 1);
    if (!(k1 >= k0)) return {lo, 1};
    return {k0 + 0.5, static_cast<long>(k1 - k0) + 1};
}

template <class F>
bool any_sample(Samples sx, Samples sy, F&& f) {
    for (long j = 0; j < sy.count; ++j)
        for (long i = 0; i < sx.count; ++i)
            if (f(sx.first + static_cast<double>(i), sy.first + static_cast<double>(j)))
                return true;
    return false;
}

/** Rectangle corners already ordered: x1 <= x2, y1 <= y2. */
bool rect_hits(const Shape& sh, double x1, double y1, double x2, double y2, bool precise) {
    const Box& b = sh.box;
    if (b.empty() || !(x1 < b.right && x2 >= b.left && y1 < b.bottom && y2 >= b.top)) return false;
    if (!(precise && sh.mask)) return true;
    Samples sx = samples(std::max(x1, b.left), x2, b.right);
    Samples sy = samples(std::max(y1, b.top), y2, b.bottom);
    return any_sample(sx, sy, [&](double x, double y) { return mask_hit(sh, x, y); });
}

/** Clips the segment to the closed box; false when it misses it entirely. */
bool clip(const Box& b, double x1, double y1, double dx, double dy, double& t0, double& t1) {
    t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {  // keeps the part where p * t <= q
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return edge(-dx, x1 - b.left) && edge(dx, b.right - x1) && edge(-dy, y1 - b.top) &&
           edge(dy, b.bottom - y1);
}

bool line_hits(const Shape& sh, double x1, double y1, double x2, double y2, bool precise) {
    if (sh.box.empty()) return false;
    double dx = x2 - x1, dy = y2 - y1, t0, t1;
    if (!clip(sh.box, x1, y1, dx, dy, t0, t1)) return false;
    if (!(precise && sh.mask)) {
        // The clipped part lies in the closed box; it reaches the half-open box unless it
        // runs along the right or bottom edge, and then its middle tells.
        double tm = (t0 + t1) / 2;
        return sh.box.contains(x1 + dx * tm, y1 + dy * tm);
    }
    double length = std::max(std::fabs(dx), std::fabs(dy)) * (t1 - t0);
    long n = static_cast<long>(std::ceil(length * 2));  // half-pixel steps
    for (long k = 0; k <= n; ++k) {
        double t = n == 0 ? t0 : t0 + (t1 - t0) * static_cast<double>(k) / static_cast<double>(n);
        if (covers(sh, x1 + dx * t, y1 + dy * t, true)) return true;
    }
    return false;
}

bool shapes_meet(const Shape& a, const Shape& b) {
    if (a.box.empty() || b.box.empty()) return false;
    Box i{std::max(a.box.left, b.box.left), std::max(a.box.top, b.box.top),
          std::min(a.box.right, b.box.right), std::min(a.box.bottom, b.box.bottom)};
    if (i.empty()) return false;
    if (!a.mask && !b.mask) return true;
    Samples sx = samples(i.left, inf, i.right), sy = samples(i.top, inf, i.bottom);
    return any_sample(
        sx, sy, [&](double x, double y) { return covers(a, x, y, true) && covers(b, x, y, true); });
}

uint64_t cell_key(long cx, long cy) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

struct CellHash {
    size_t operator()(uint64_t k) const {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<size_t>(k);
    }
};

/** The grid entries of one exact kind; a cell keeps one list per kind found in it. */
struct KindList {
    const KindInfo* kind = nullptr;  // null for an instance made outside the game
    std::vector<int> entries;
};
using KindLists = std::vector<KindList>;

void add_to(KindLists& lists, const KindInfo* kind, int e) {
    for (KindList& l : lists) {
        if (l.kind == kind) {
            l.entries.push_back(e);
            return;
        }
    }
    lists.push_back({kind, {e}});
}

void remove_from(KindLists& lists, const KindInfo* kind, int e) {
    auto l =
        std::find_if(lists.begin(), lists.end(), [&](const KindList& k) { return k.kind == kind; });
    std::vector<int>& v = l->entries;
    *std::find(v.begin(), v.end(), e) = v.back();
    v.pop_back();
    if (v.empty()) {
        *l = std::move(lists.back());
        lists.pop_back();
    }
}

// Queries only look at the lists of the asked kind and its descendants, so crowds of
// other kinds sharing the cells cost nothing; the kindless are always looked at.
bool wanted(const KindInfo* listed, const KindInfo& asked) {
    return !listed || listed->is_a(asked);
}

}  // namespace

struct Collision::Entry {
    Instance* inst = nullptr;  // null while the slot is free
    Handle handle;             // kept apart: a missed removal leaves inst dangling
    const KindInfo* kind = nullptr;
    Box box;
    // What the box was made from, so an unmoved instance costs a comparison.
    const Sprite* spr = nullptr;
    double x = 0, y = 0, xs = 0, ys = 0, angle = 0;
    long cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // the cells it is listed in
    bool oversize = false;
    uint32_t seen = 0;  // the rebuild pass that last saw it
    uint32_t mark = 0;  // the query that last gathered it
};

struct Collision::Grid {
    std::vector<Entry> entries;
    std::vector<int> free_slots;
    std::vector<int> by_slot;                            // handle index -> entry, or -1
    std::unordered_map<const Instance*, int> unhandled;  // instances made outside the game
    std::unordered_map<uint64_t, KindLists, CellHash> cells;
    KindLists oversize;
    uint32_t pass = 0;
    uint32_t query = 0;
    size_t examined = 0;
    std::vector<Instance*> found;  // gathered candidates of the current query

    void unlist(int e) {
        Entry& en = entries[static_cast<size_t>(e)];
        if (en.oversize) {
            remove_from(oversize, en.kind, e);
            en.oversize = false;
        }
        for (long cy = en.cy0; cy <= en.cy1; ++cy) {
            for (long cx = en.cx0; cx <= en.cx1; ++cx) {
                auto it = cells.find(cell_key(cx, cy));
                remove_from(it->second, en.kind, e);
                if (it->second.empty()) cells.erase(it);
            }
        }
        en.cx0 = en.cy0 = 0;
        en.cx1 = en.cy1 = -1;
    }

    void list(int e) {
        Entry& en = entries[static_cast<size_t>(e)];
        const Box& b = en.box;
        if (b.empty()) return;
        // Half-open: a box ending on a cell edge stays out of the next cell.
        double fx0 = std::floor(b.left / cell_size), fx1 = std::ceil(b.right / cell_size) - 1;
        double fy0 = std::floor(b.top / cell_size), fy1 = std::ceil(b.bottom / cell_size) - 1;
        constexpr double far = 1e9;
        if ((fx1 - fx0 + 1) * (fy1 - fy0 + 1) > max_entry_cells || std::fabs(fx0) > far ||
            std::fabs(fx1) > far || std::fabs(fy0) > far || std::fabs(fy1) > far) {
            en.oversize = true;
            add_to(oversize, en.kind, e);
            return;
        }
        en.cx0 = static_cast<long>(fx0), en.cx1 = static_cast<long>(fx1);
        en.cy0 = static_cast<long>(fy0), en.cy1 = static_cast<long>(fy1);
        for (long cy = en.cy0; cy <= en.cy1; ++cy)
            for (long cx = en.cx0; cx <= en.cx1; ++cx) add_to(cells[cell_key(cx, cy)], en.kind, e);
    }

    int* slot_of(const Instance& inst, bool grow) {
        Handle h = inst.handle();
        if (h.is_null()) {
            auto it = unhandled.find(&inst);
            if (it != unhandled.end()) return &it->second;
            return grow ? &unhandled.emplace(&inst, -1).first->second : nullptr;
        }
        if (h.index >= by_slot.size()) {
            if (!grow) return nullptr;
            by_slot.resize(h.index + 1, -1);
        }
        int& e = by_slot[h.index];
        // A slot reused by a newer instance still names the old entry until it is dropped.
        if (e >= 0 && entries[static_cast<size_t>(e)].inst != &inst) drop(e);
        return &e;
    }

    void put(Instance& inst) {
        Handle h = inst.handle();
        if (!h.is_null() && h.index < by_slot.size()) {  // the common case: already listed
            int e = by_slot[h.index];
            if (e >= 0 && entries[static_cast<size_t>(e)].inst == &inst) {
                Entry& en = entries[static_cast<size_t>(e)];
                en.seen = pass;
                if (en.spr == (inst.mask ? inst.mask : inst.sprite) && en.x == inst.x &&
                    en.y == inst.y && en.xs == inst.image_xscale && en.ys == inst.image_yscale &&
                    en.angle == inst.image_angle)
                    return;
            }
        }
        int* slot = slot_of(inst, true);
        bool fresh = *slot < 0;
        if (fresh) {
            if (free_slots.empty()) {
                *slot = static_cast<int>(entries.size());
                entries.emplace_back();
            } else {
                *slot = free_slots.back();
                free_slots.pop_back();
            }
            Entry& made = entries[static_cast<size_t>(*slot)];
            made.inst = &inst;
            made.handle = inst.handle();
            // only the game's own instances are sure to have a kind
            made.kind = made.handle.is_null() ? nullptr : &inst.kind();
        }
        const int e = *slot;
        Entry& en = entries[static_cast<size_t>(e)];
        en.seen = pass;
        const Sprite* spr = inst.mask ? inst.mask : inst.sprite;
        if (!fresh && en.spr == spr && en.x == inst.x && en.y == inst.y &&
            en.xs == inst.image_xscale && en.ys == inst.image_yscale &&
            en.angle == inst.image_angle)
            return;
        Box box = shape_of(inst, inst.x, inst.y, false).box;
        en.spr = spr, en.x = inst.x, en.y = inst.y;
        en.xs = inst.image_xscale, en.ys = inst.image_yscale, en.angle = inst.image_angle;
        if (!fresh && en.box.left == box.left && en.box.top == box.top &&
            en.box.right == box.right && en.box.bottom == box.bottom)
            return;
        if (!fresh && !en.oversize && !box.empty() && !en.box.empty()) {
            // most moves stay inside the same cells: only the box changes then
            double fx0 = std::floor(box.left / cell_size),
                   fx1 = std::ceil(box.right / cell_size) - 1;
            double fy0 = std::floor(box.top / cell_size),
                   fy1 = std::ceil(box.bottom / cell_size) - 1;
            if (fx0 == en.cx0 && fx1 == en.cx1 && fy0 == en.cy0 && fy1 == en.cy1) {
                en.box = box;
                return;
            }
        }
        unlist(e);
        en.box = box;
        list(e);
    }

    void drop(int e) {
        unlist(e);
        Entry& en = entries[static_cast<size_t>(e)];
        Handle h = en.handle;
        if (h.is_null())
            unhandled.erase(en.inst);
        else if (h.index < by_slot.size() && by_slot[h.index] == e)
            by_slot[h.index] = -1;
        en = Entry{};
        free_slots.push_back(e);
    }

    void begin_query() {
        found.clear();
        if (++query == 0) {  // wrapped: forget old marks
            for (Entry& en : entries) en.mark = 0;
            query = 1;
        }
    }

    void take(int e) {
        Entry& en = entries[static_cast<size_t>(e)];
        if (en.mark == query) return;
        en.mark = query;
        found.push_back(en.inst);
    }

    void take_lists(const KindLists& lists, const KindInfo& kind) {
        for (const KindList& l : lists) {
            if (!wanted(l.kind, kind)) continue;
            examined += l.entries.size();
            for (int e : l.entries) take(e);
        }
    }

    void take_everything(const KindInfo& kind) {
        for (Entry& en : entries) {
            if (!en.inst || en.box.empty() || !wanted(en.kind, kind)) continue;
            ++examined;
            found.push_back(en.inst);
        }
    }

    void take_cells(long cx0, long cx1, long cy, const KindInfo& kind) {
        for (long cx = cx0; cx <= cx1; ++cx) {
            auto it = cells.find(cell_key(cx, cy));
            if (it != cells.end()) take_lists(it->second, kind);
        }
    }

    /** Candidates of kind whose listed box may meet the closed rectangle. */
    void gather_rect(double x0, double y0, double x1, double y1, const KindInfo& kind) {
        begin_query();
        double fx0 = std::floor(x0 / cell_size), fx1 = std::floor(x1 / cell_size);
        double fy0 = std::floor(y0 / cell_size), fy1 = std::floor(y1 / cell_size);
        double n = (fx1 - fx0 + 1) * (fy1 - fy0 + 1);
        if (!(n <= static_cast<double>(max_query_cells))) {
            take_everything(kind);
            return;
        }
        for (long cy = static_cast<long>(fy0); cy <= static_cast<long>(fy1); ++cy)
            take_cells(static_cast<long>(fx0), static_cast<long>(fx1), cy, kind);
        take_lists(oversize, kind);
    }

    /** Candidates of kind along the segment, one row of cells at a time. */
    void gather_line(double x1, double y1, double x2, double y2, const KindInfo& kind) {
        begin_query();
        double fy0 = std::floor(std::min(y1, y2) / cell_size);
        double fy1 = std::floor(std::max(y1, y2) / cell_size);
        double dx = x2 - x1, dy = y2 - y1;
        if (!(fy1 - fy0 + 1 <= static_cast<double>(max_query_cells)) || !std::isfinite(dx)) {
            take_everything(kind);
            return;
        }
        long visited = 0;
        for (long cy = static_cast<long>(fy0); cy <= static_cast<long>(fy1); ++cy) {
            double ta = 0, tb = 1;
            if (dy != 0) {
                ta = std::clamp((static_cast<double>(cy) * cell_size - y1) / dy, 0.0, 1.0);
                tb = std::clamp((static_cast<double>(cy + 1) * cell_size - y1) / dy, 0.0, 1.0);
            }
            double xa = x1 + dx * ta, xb = x1 + dx * tb;
            double lo = std::floor((std::min(xa, xb) - 1e-7) / cell_size);
            double hi = std::floor((std::max(xa, xb) + 1e-7) / cell_size);
            visited += static_cast<long>(std::min(hi - lo + 1, 1e9));
            if (visited > max_query_cells) {
                take_everything(kind);
                return;
            }
            take_cells(static_cast<long>(lo), static_cast<long>(hi), cy, kind);
        }
        take_lists(oversize, kind);
    }

    /** Keeps the live, active members of kind other than notme. */
    void filter(const KindInfo& kind, const Instance* notme) {
        auto gone = [&](Instance* i) {
            return i == notme || !i->alive() || !i->active() || !i->is_a(kind);
        };
        found.erase(std::remove_if(found.begin(), found.end(), gone), found.end());
    }
};

Box instance_box(const Instance& inst) {
    return shape_of(inst, inst.x, inst.y, false).box;
}

Collision::Collision(const std::vector<Instance*>& instances)
    : instances_(instances), grid_(std::make_unique<Grid>()) {}

Collision::~Collision() = default;

namespace {

// The earliest created hit; candidates created after the best so far are not tested.
template <class Test>
Instance* first_hit(const std::vector<Instance*>& found, Test&& test) {
    Instance* best = nullptr;
    for (Instance* i : found)
        if ((!best || i->id() < best->id()) && test(*i)) best = i;
    return best;
}

template <class Test>
std::vector<Instance*> all_hits(const std::vector<Instance*>& found, Test&& test) {
    std::vector<Instance*> out;
    for (Instance* i : found)
        if (test(*i)) out.push_back(i);
    std::sort(out.begin(), out.end(),
              [](const Instance* a, const Instance* b) { return a->id() < b->id(); });
    return out;
}

}  // namespace

// Each query gathers from the grid, then tests the candidate's shape where it is now,
// so one that moved since it was listed is never a false hit.
namespace {
auto point_test(double x, double y, bool precise) {
    return [=](const Instance& i) { return covers(shape_of(i, i.x, i.y), x, y, precise); };
}
}  // namespace

Instance* Collision::point(double x, double y, const KindInfo& kind, bool precise,
                           const Instance* notme) const {
    grid_->gather_rect(x, y, x, y, kind);
    grid_->filter(kind, notme);
    return first_hit(grid_->found, point_test(x, y, precise));
}

std::vector<Instance*> Collision::point_all(double x, double y, const KindInfo& kind, bool precise,
                                            const Instance* notme) const {
    grid_->gather_rect(x, y, x, y, kind);
    grid_->filter(kind, notme);
    return all_hits(grid_->found, point_test(x, y, precise));
}

Instance* Collision::rectangle(double x1, double y1, double x2, double y2, const KindInfo& kind,
                               bool precise, const Instance* notme) const {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    grid_->gather_rect(x1, y1, x2, y2, kind);
    grid_->filter(kind, notme);
    return first_hit(grid_->found, [&](const Instance& i) {
        return rect_hits(shape_of(i, i.x, i.y), x1, y1, x2, y2, precise);
    });
}

std::vector<Instance*> Collision::rectangle_all(double x1, double y1, double x2, double y2,
                                                const KindInfo& kind, bool precise,
                                                const Instance* notme) const {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    grid_->gather_rect(x1, y1, x2, y2, kind);
    grid_->filter(kind, notme);
    return all_hits(grid_->found, [&](const Instance& i) {
        return rect_hits(shape_of(i, i.x, i.y), x1, y1, x2, y2, precise);
    });
}

Instance* Collision::line(double x1, double y1, double x2, double y2, const KindInfo& kind,
                          bool precise, const Instance* notme) const {
    grid_->gather_line(x1, y1, x2, y2, kind);
    grid_->filter(kind, notme);
    return first_hit(grid_->found, [&](const Instance& i) {
        return line_hits(shape_of(i, i.x, i.y), x1, y1, x2, y2, precise);
    });
}

std::vector<Instance*> Collision::line_all(double x1, double y1, double x2, double y2,
                                           const KindInfo& kind, bool precise,
                                           const Instance* notme) const {
    grid_->gather_line(x1, y1, x2, y2, kind);
    grid_->filter(kind, notme);
    return all_hits(grid_->found, [&](const Instance& i) {
        return line_hits(shape_of(i, i.x, i.y), x1, y1, x2, y2, precise);
    });
}

Instance* Collision::place(const Instance& self, double x, double y, const KindInfo& kind) const {
    Shape me = shape_of(self, x, y);
    if (me.box.empty()) return nullptr;
    grid_->gather_rect(me.box.left, me.box.top, me.box.right, me.box.bottom, kind);
    grid_->filter(kind, &self);
    return first_hit(grid_->found,
                     [&](const Instance& i) { return shapes_meet(me, shape_of(i, i.x, i.y)); });
}

std::vector<Instance*> Collision::place_all(const Instance& self, double x, double y,
                                            const KindInfo& kind) const {
    Shape me = shape_of(self, x, y);
    if (me.box.empty()) return {};
    grid_->gather_rect(me.box.left, me.box.top, me.box.right, me.box.bottom, kind);
    grid_->filter(kind, &self);
    return all_hits(grid_->found,
                    [&](const Instance& i) { return shapes_meet(me, shape_of(i, i.x, i.y)); });
}

bool Collision::covers(const Instance& inst, double x, double y, bool precise) const {
    return eng::covers(shape_of(inst, inst.x, inst.y), x, y, precise);
}

size_t Collision::examined() const {
    return grid_->examined;
}

void Collision::rebuild() {
    Grid& g = *grid_;
    ++g.pass;
    for (Instance* i : instances_)
        if (i->alive() && i->active()) g.put(*i);
    for (size_t e = 0; e < g.entries.size(); ++e)
        if (g.entries[e].inst && g.entries[e].seen != g.pass) g.drop(static_cast<int>(e));
}

void Collision::update(Instance& inst) {
    if (!inst.alive() || !inst.active()) {
        remove(inst);
        return;
    }
    grid_->put(inst);
}

void Collision::remove(const Instance& inst) {
    if (int* slot = grid_->slot_of(inst, false); slot && *slot >= 0) grid_->drop(*slot);
}

}  // namespace eng
