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
// Cells from the origin out to these counts live in a plain array (any room fits); the
// rest, left of or above the origin or far out, in a hash map.
constexpr long max_dense_cols = 4096, max_dense_rows = 1024;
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
    int id = 0;  // the instance's, so the earliest is picked without reading it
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
    std::vector<KindLists> dense;  // dense_cols * dense_rows, row by row
    long dense_cols = 0, dense_rows = 0;
    KindLists oversize;
    uint32_t pass = 0;
    uint32_t query = 0;
    size_t examined = 0;
    std::vector<int> found;  // entries gathered by the current query

    static bool dense_kind(long cx, long cy) {
        return cx >= 0 && cy >= 0 && cx < max_dense_cols && cy < max_dense_rows;
    }
    /** The cell's lists, or null when it has none. */
    KindLists* find_cell(long cx, long cy) {
        if (dense_kind(cx, cy)) {
            if (cx >= dense_cols || cy >= dense_rows) return nullptr;
            return &dense[static_cast<size_t>(cy * dense_cols + cx)];
        }
        auto it = cells.find(cell_key(cx, cy));
        return it == cells.end() ? nullptr : &it->second;
    }
    KindLists& cell(long cx, long cy) {
        if (!dense_kind(cx, cy)) return cells[cell_key(cx, cy)];
        if (cx >= dense_cols || cy >= dense_rows) {
            // grows by doubling, so a room's listing moves the lists only a few times
            long cols = std::max(dense_cols, 1L), rows = std::max(dense_rows, 1L);
            while (cols <= cx) cols = std::min(cols * 2, max_dense_cols);
            while (rows <= cy) rows = std::min(rows * 2, max_dense_rows);
            std::vector<KindLists> grown(static_cast<size_t>(cols * rows));
            for (long y = 0; y < dense_rows; ++y)
                for (long x = 0; x < dense_cols; ++x)
                    grown[static_cast<size_t>(y * cols + x)] =
                        std::move(dense[static_cast<size_t>(y * dense_cols + x)]);
            dense.swap(grown);
            dense_cols = cols, dense_rows = rows;
        }
        return dense[static_cast<size_t>(cy * dense_cols + cx)];
    }

    void unlist(int e) {
        Entry& en = entries[static_cast<size_t>(e)];
        if (en.oversize) {
            remove_from(oversize, en.kind, e);
            en.oversize = false;
        }
        for (long cy = en.cy0; cy <= en.cy1; ++cy) {
            for (long cx = en.cx0; cx <= en.cx1; ++cx) {
                if (dense_kind(cx, cy)) {
                    remove_from(*find_cell(cx, cy), en.kind, e);
                    continue;
                }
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
            for (long cx = en.cx0; cx <= en.cx1; ++cx) add_to(cell(cx, cy), en.kind, e);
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
            made.id = inst.id();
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
        found.push_back(e);
    }

    // An instance without a kind (made outside the game) is never of the asked one: it
    // is looked at but not taken.
    void take_lists(const KindLists& lists, const KindInfo& kind) {
        for (const KindList& l : lists) {
            if (!wanted(l.kind, kind)) continue;
            examined += l.entries.size();
            if (!l.kind) continue;
            for (int e : l.entries) take(e);
        }
    }

    void take_everything(const KindInfo& kind) {
        for (size_t e = 0; e < entries.size(); ++e) {
            const Entry& en = entries[e];
            if (!en.inst || en.box.empty() || !wanted(en.kind, kind)) continue;
            ++examined;
            if (en.kind) found.push_back(static_cast<int>(e));
        }
    }

    void take_cells(long cx0, long cx1, long cy, const KindInfo& kind) {
        for (long cx = cx0; cx <= cx1; ++cx)
            if (const KindLists* lists = find_cell(cx, cy)) take_lists(*lists, kind);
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

    /**
     * Keeps the live, active members other than notme. The lists taken from are of the
     * asked kind already, and a destroyed or deactivated instance leaves the grid at once,
     * but an instance may still be one whose event destroyed it.
     */
    void filter(const Instance* notme) {
        auto gone = [&](int e) {
            const Instance* i = entries[static_cast<size_t>(e)].inst;
            return i == notme || !i->alive() || !i->active();
        };
        found.erase(std::remove_if(found.begin(), found.end(), gone), found.end());
    }

    /**
     * The candidate's shape where it is now: the listed box while its place is the one
     * listed, and always when a mask is wanted and it has one.
     */
    Shape shape(int e, bool with_mask) const {
        const Entry& en = entries[static_cast<size_t>(e)];
        const Instance& i = *en.inst;
        const Sprite* spr = i.mask ? i.mask : i.sprite;
        if (spr && en.spr == spr && en.x == i.x && en.y == i.y && en.xs == i.image_xscale &&
            en.ys == i.image_yscale && en.angle == i.image_angle &&
            !(with_mask && spr->precise && !spr->masks.empty())) {
            Shape sh;
            sh.spr = spr;
            sh.x = i.x, sh.y = i.y;
            sh.xs = i.image_xscale, sh.ys = i.image_yscale;
            sh.box = en.box;
            return sh;
        }
        return shape_of(i, i.x, i.y, with_mask);
    }
};

Box instance_box(const Instance& inst) {
    return shape_of(inst, inst.x, inst.y, false).box;
}

Collision::Collision(const std::vector<Instance*>& instances)
    : instances_(instances), grid_(std::make_unique<Grid>()) {}

Collision::~Collision() = default;

// Each query gathers from the grid, then tests the candidate's shape where it is now,
// so one that moved since it was listed is never a false hit.

// The earliest created hit; candidates created after the best so far are not tested.
template <class Test>
Instance* Collision::first_hit(bool with_mask, Test&& test) const {
    const Grid& g = *grid_;
    const Entry* best = nullptr;
    for (int e : g.found) {
        const Entry& en = g.entries[static_cast<size_t>(e)];
        if ((!best || en.id < best->id) && test(g.shape(e, with_mask))) best = &en;
    }
    return best ? best->inst : nullptr;
}

template <class Test>
std::vector<Instance*> Collision::all_hits(bool with_mask, Test&& test) const {
    const Grid& g = *grid_;
    std::vector<const Entry*> hits;
    for (int e : g.found)
        if (test(g.shape(e, with_mask))) hits.push_back(&g.entries[static_cast<size_t>(e)]);
    std::sort(hits.begin(), hits.end(),
              [](const Entry* a, const Entry* b) { return a->id < b->id; });
    std::vector<Instance*> out;
    out.reserve(hits.size());
    for (const Entry* en : hits) out.push_back(en->inst);
    return out;
}

Instance* Collision::point(double x, double y, const KindInfo& kind, bool precise,
                           const Instance* notme) const {
    grid_->gather_rect(x, y, x, y, kind);
    grid_->filter(notme);
    return first_hit(precise, [&](const Shape& sh) { return eng::covers(sh, x, y, precise); });
}

std::vector<Instance*> Collision::point_all(double x, double y, const KindInfo& kind, bool precise,
                                            const Instance* notme) const {
    grid_->gather_rect(x, y, x, y, kind);
    grid_->filter(notme);
    return all_hits(precise, [&](const Shape& sh) { return eng::covers(sh, x, y, precise); });
}

Instance* Collision::rectangle(double x1, double y1, double x2, double y2, const KindInfo& kind,
                               bool precise, const Instance* notme) const {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    grid_->gather_rect(x1, y1, x2, y2, kind);
    grid_->filter(notme);
    return first_hit(precise,
                     [&](const Shape& sh) { return rect_hits(sh, x1, y1, x2, y2, precise); });
}

std::vector<Instance*> Collision::rectangle_all(double x1, double y1, double x2, double y2,
                                                const KindInfo& kind, bool precise,
                                                const Instance* notme) const {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    grid_->gather_rect(x1, y1, x2, y2, kind);
    grid_->filter(notme);
    return all_hits(precise,
                    [&](const Shape& sh) { return rect_hits(sh, x1, y1, x2, y2, precise); });
}

Instance* Collision::line(double x1, double y1, double x2, double y2, const KindInfo& kind,
                          bool precise, const Instance* notme) const {
    grid_->gather_line(x1, y1, x2, y2, kind);
    grid_->filter(notme);
    return first_hit(precise,
                     [&](const Shape& sh) { return line_hits(sh, x1, y1, x2, y2, precise); });
}

std::vector<Instance*> Collision::line_all(double x1, double y1, double x2, double y2,
                                           const KindInfo& kind, bool precise,
                                           const Instance* notme) const {
    grid_->gather_line(x1, y1, x2, y2, kind);
    grid_->filter(notme);
    return all_hits(precise,
                    [&](const Shape& sh) { return line_hits(sh, x1, y1, x2, y2, precise); });
}

Instance* Collision::place(const Instance& self, double x, double y, const KindInfo& kind) const {
    Shape me = shape_of(self, x, y);
    if (me.box.empty()) return nullptr;
    grid_->gather_rect(me.box.left, me.box.top, me.box.right, me.box.bottom, kind);
    grid_->filter(&self);
    return first_hit(true, [&](const Shape& sh) { return shapes_meet(me, sh); });
}

std::vector<Instance*> Collision::place_all(const Instance& self, double x, double y,
                                            const KindInfo& kind) const {
    Shape me = shape_of(self, x, y);
    if (me.box.empty()) return {};
    grid_->gather_rect(me.box.left, me.box.top, me.box.right, me.box.bottom, kind);
    grid_->filter(&self);
    return all_hits(true, [&](const Shape& sh) { return shapes_meet(me, sh); });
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
