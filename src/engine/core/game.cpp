#include "engine/core/game.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/checked_cast.h"
#include "engine/outside/adverts.h"
#include "engine/outside/outside.h"
#include "engine/services/download.h"
#include "engine/services/settings.h"

namespace eng {

namespace {

/** Sets one named field from a room property, checking its type. */
class PropertySetter : public FieldVisitor {
public:
    PropertySetter(const std::string& name, const PropertyValue& value)
        : name_(name), value_(value) {}
    bool found = false;
    std::string error;

    void field(std::string_view n, double& v) override {
        if (!match(n)) return;
        if (auto* d = std::get_if<double>(&value_))
            v = *d;
        else if (auto* i = std::get_if<long long>(&value_))
            v = static_cast<double>(*i);
        else if (auto* b = std::get_if<bool>(&value_))
            v = *b ? 1 : 0;
        else
            mismatch("a number");
    }
    void field(std::string_view n, int& v) override {
        if (!match(n)) return;
        // a number no int holds leaves the kind's own default
        if (auto* i = std::get_if<long long>(&value_))
            v = checked_cast<int>(*i, v);
        else if (auto* b = std::get_if<bool>(&value_))
            v = *b ? 1 : 0;
        else if (auto* d = std::get_if<double>(&value_); d && std::floor(*d) == *d)
            v = checked_cast<int>(*d, v);
        else
            mismatch("an integer");
    }
    void field(std::string_view n, bool& v) override {
        if (!match(n)) return;
        if (auto* b = std::get_if<bool>(&value_))
            v = *b;
        else if (auto* i = std::get_if<long long>(&value_))
            v = *i != 0;
        else
            mismatch("a bool");
    }
    void field(std::string_view n, std::string& v) override {
        if (!match(n)) return;
        if (auto* s = std::get_if<std::string>(&value_))
            v = *s;
        else
            mismatch("a string");
    }
    void field(std::string_view n, Handle&) override {
        if (match(n)) mismatch("settable (it is a reference)");
    }
    void field(std::string_view n, std::vector<double>&) override {
        if (match(n)) mismatch("settable (it is a list)");
    }
    void field(std::string_view n, std::vector<int>&) override {
        if (match(n)) mismatch("settable (it is a list)");
    }

private:
    bool match(std::string_view n) {
        if (n != name_ || found) return false;
        found = true;
        return true;
    }
    void mismatch(const char* wanted) {
        error = "wrong property type: " + name_ + " must be " + wanted;
    }
    std::string name_;
    const PropertyValue& value_;
};

/** The properties every instance has, settable from the map like a kind's own fields. */
void builtin_fields(Instance& i, FieldVisitor& v) {
    v("depth", i.depth)("image_index", i.image_index)("image_speed", i.image_speed);
    v("image_xscale", i.image_xscale)("image_yscale", i.image_yscale);
    v("image_angle", i.image_angle)("image_alpha", i.image_alpha)("visible", i.visible);
}

std::string set_property(Instance& inst, const std::string& name, const PropertyValue& value) {
    PropertySetter setter(name, value);
    builtin_fields(inst, setter);
    inst.fields(setter);
    if (!setter.found) return "unknown property " + name + " for kind " + inst.kind_name();
    return setter.error;
}

}  // namespace

Game::Game(GameHooks hooks, Devices devices)
    : hooks_(std::move(hooks)),
      renderer_(std::move(devices.renderer)),
      audio_(std::make_unique<Audio>(std::move(devices.audio))),
      collision_(std::make_unique<Collision>(order_)),
      physics_(std::make_unique<PhysicsWorld>()),
      services_(
          std::make_unique<Services>(frame_, RoomOrder(hooks_.room_order, hooks_.extra_rooms))) {
    if (hooks_.register_kinds) hooks_.register_kinds(registry_);
    if (hooks_.reset_globals) hooks_.reset_globals();
    if (renderer_) renderer_->set_fonts(&fonts_);
    view_.width = 288;
    view_.height = 160;
}

void Game::set_downloader(std::unique_ptr<Downloader> d) {
    services_->set_downloader(std::move(d));
}

void Game::set_settings(Settings s) {
    services_->set_settings(std::move(s));
}

Game::~Game() {
    // Quitting must not wait out a slow server.
    services_->cancel_downloads();
    // Instances may hold bodies: drop them before the world goes.
    for (Instance* i : order_) i->body = nullptr;
    order_.clear();
    for (std::vector<Instance*>& r : rosters_) r.clear();
    slots_.clear();
}

// ---------------------------------------------------------------- rooms

RoomData Game::load_room_by_name(const std::string& name) const {
    RoomData data = load_room_file(services_->rooms().path_of(name));
    validate_room(data);
    return data;
}

void Game::validate_room(const RoomData& data) const {
    for (const Tileset& ts : data.tilesets)
        if (!sprites_.find(ts.sprite))
            throw RoomError(data.path + ": tileset " + ts.sprite + " names no sprite");
    for (const TileLayer& layer : data.tile_layers)
        if (!layer.instance_kind.empty()) {
            const KindInfo* kind = registry_.find(layer.instance_kind);
            if (!kind)
                throw RoomError(data.path + ": layer " + layer.name + ": unknown kind " +
                                layer.instance_kind);
            if (!kind->placeable())
                throw RoomError(data.path + ": layer " + layer.name + ": " + layer.instance_kind +
                                " is a family only, not a kind to place");
        }
    for (const PlacedInstance& p : data.instances) {
        const KindInfo* kind = registry_.find(p.kind);
        std::string where = data.path + ": object " + std::to_string(p.tiled_id) + ": ";
        if (!kind) throw RoomError(where + "unknown kind " + p.kind);
        if (!kind->placeable())
            throw RoomError(where + p.kind + " is a family only, not a kind to place");
        // A bare instance (no game attached) only walks its fields here.
        std::unique_ptr<Instance> probe = kind->make();
        probe->kind_ = kind;
        for (const auto& [name, value] : p.properties) {
            std::string err = set_property(*probe, name, value);
            if (!err.empty()) throw RoomError(where + err);
        }
    }
    if (hooks_.check_room) hooks_.check_room(data, registry_);
}

void Game::start() {
    if (room_order().empty() || !room_exists(0)) {
        throw RoomError("the first room of the order is missing");
    }
    enter_room(load_room_by_name(room_order()[0]));
}

void Game::start_in(const std::string& room_name_or_path) {
    std::string path = services_->rooms().path_of(room_name_or_path);
    RoomData data = load_room_file(path);
    validate_room(data);
    enter_room(std::move(data), true);
}

bool Game::goto_room(int index) {
    if (!room_exists(index)) {
        debug("room change refused: no room with index " + std::to_string(index));
        return false;
    }
    request_ = RoomRequest::go;
    requested_room_ = room_order()[index];
    return true;
}

bool Game::goto_room(const std::string& name) {
    if (!room_exists(name)) {
        debug("room change refused: no room named " + name);
        return false;
    }
    request_ = RoomRequest::go;
    requested_room_ = name;
    return true;
}

void Game::restart_room() {
    request_ = RoomRequest::restart_room;
    requested_room_ = room_.path;
}

void Game::restart_game() {
    request_ = RoomRequest::restart_game;
}

void Game::leave_room() {
    for (Instance* i : order_) i->body = nullptr;  // the world goes with the room
    order_.clear();
    for (std::vector<Instance*>& r : rosters_) r.clear();
    step_order_.clear();
    ++roster_;
    ++first_epoch_;
    slots_.clear();
    free_slots_.clear();
    any_dead_ = false;
    physics_ = std::make_unique<PhysicsWorld>();
    collision_ = std::make_unique<Collision>(order_);
    input_.delete_all_virtual_keys();
}

void Game::enter_room(RoomData data, bool boot) {
    bool first_room = !started_;
    leave_room();
    room_ = std::move(data);
    if (boot) {
        for (const std::string& name : hooks_.boot_kinds) {
            const KindInfo* kind = registry_.find(name);
            bool placed = std::any_of(room_.instances.begin(), room_.instances.end(),
                                      [&](const PlacedInstance& p) { return p.kind == name; });
            if (kind && kind->placeable() && !placed) spawn(*kind, 0, 0, nullptr, nullptr);
        }
    }
    // Tiles painted as instances come first: placed kinds look for the ground at creation.
    for (const TileLayer& layer : room_.tile_layers) {
        if (layer.instance_kind.empty()) continue;
        const KindInfo& kind = *registry_.find(layer.instance_kind);
        for (int row = 0; row < layer.height; ++row)
            for (int col = 0; col < layer.width; ++col) {
                const TileLayer::Cell& c =
                    layer.cells[static_cast<size_t>(row) * layer.width + col];
                if (c.sprite < 0) continue;
                Instance* tile =
                    spawn(kind, col * layer.tile_width, row * layer.tile_height, nullptr, nullptr);
                if (!tile->alive()) continue;
                if (!tile->sprite) tile->sprite = sprites_.find(room_.tilesets[c.sprite].sprite);
                tile->image_index = c.frame;
                tile->image_speed = 0;
                tile->depth = layer.depth;
                tile->visible = layer.visible;
            }
    }
    for (const PlacedInstance& p : room_.instances) {
        spawn(*registry_.find(p.kind), p.x, p.y, &p, &room_);
    }
    flush_destroyed();
    if (first_room || restart_pending_start_) {
        started_ = true;
        restart_pending_start_ = false;
        for (Instance* i : phase_members())
            if (i->alive() && i->active()) i->on_game_start();
        flush_destroyed();
    }
    for (Instance* i : phase_members())
        if (i->alive() && i->active()) i->on_room_start();
    flush_destroyed();
}

void Game::change_room_if_requested() {
    RoomRequest req = request_;
    request_ = RoomRequest::none;
    if (req == RoomRequest::none) return;
    try {
        if (req == RoomRequest::restart_game) {
            leave_room();
            audio_->stop_all();
            audio_->stop_music();
            input_.clear();
            if (hooks_.reset_globals) hooks_.reset_globals();
            restart_pending_start_ = true;
            enter_room(load_room_by_name(room_order().at(0)));
        } else if (req == RoomRequest::restart_room) {
            RoomData data = load_room_file(requested_room_);
            validate_room(data);
            enter_room(std::move(data));
        } else {
            enter_room(load_room_by_name(requested_room_));
        }
    } catch (const RoomError& e) {
        // The old room is kept when the new one is malformed (it was checked before leaving).
        debug(std::string("room change failed: ") + e.what());
    } catch (const std::out_of_range&) {
        debug("room change failed: no first room");
    }
}

// ---------------------------------------------------------------- instances

Instance* Game::spawn(const KindInfo& kind, double x, double y, const PlacedInstance* placed,
                      const RoomData* room) {
    if (!kind.placeable()) throw std::logic_error(kind.name + " is a family only, never made");
    std::unique_ptr<Instance> made = kind.make();
    Instance* inst = made.get();
    uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.generation++;
    slot.inst = std::move(made);
    inst->game_ = this;
    inst->kind_ = &kind;
    inst->handle_ = Handle{index, slot.generation};
    inst->id_ = next_id_++;
    inst->x = inst->xprevious = inst->xstart = x;
    inst->y = inst->yprevious = inst->ystart = y;
    inst->joined_frame_ = in_frame_ ? frame_ + 1 : frame_;
    if (placed) {
        inst->image_xscale = placed->xscale;
        inst->image_yscale = placed->yscale;
        inst->image_angle = placed->angle;
    }
    order_.push_back(inst);
    inst->events_ = kind.events;
    for (int r = 0; r < events::rostered; ++r)
        if (inst->events_ & (1u << r)) rosters_[static_cast<size_t>(r)].push_back(inst);
    ++roster_;
    inst->on_create();
    inst->created_ = true;
    if (placed && room && inst->alive()) {
        for (const auto& [name, value] : placed->properties) {
            // Checked when the room was validated; an error here is a kind that
            // changed its fields in its own create event.
            std::string err = set_property(*inst, name, value);
            if (!err.empty()) debug(room->path + ": " + err);
        }
    }
    if (inst->alive()) collision_->update(*inst);
    return inst;
}

Instance* Game::create(const std::string& kind, double x, double y) {
    const KindInfo* k = registry_.find(kind);
    if (!k) {
        debug("create refused: unknown kind " + kind);
        return nullptr;
    }
    if (!k->placeable()) {
        debug("create refused: " + kind + " is a family only");
        return nullptr;
    }
    return spawn(*k, x, y, nullptr, nullptr);
}

Instance* Game::create(const KindInfo& kind, double x, double y) {
    return spawn(kind, x, y, nullptr, nullptr);
}

Instance* Game::get(Handle h) const {
    if (h.is_null() || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    if (s.generation != h.generation || !s.inst || !s.inst->alive()) return nullptr;
    return s.inst.get();
}

std::vector<Instance*> Game::all() const {
    std::vector<Instance*> out;
    for (Instance* i : order_)
        if (i->alive()) out.push_back(i);
    return out;
}

std::vector<Instance*> Game::all(const KindInfo& kind) const {
    std::vector<Instance*> out;
    for (Instance* i : order_)
        if (i->alive() && i->active() && i->is_a(kind)) out.push_back(i);
    return out;
}

Instance* Game::first(const KindInfo& kind, bool with_inactive) const {
    auto wanted = [&](const Instance* i) {
        return i->alive() && (with_inactive || i->active()) && i->is_a(kind);
    };
    if (kind.index < 0) {
        for (Instance* i : order_)
            if (wanted(i)) return i;
        return nullptr;
    }
    std::vector<FirstOf>& cache = with_inactive ? first_with_inactive_of_ : first_of_;
    const auto k = static_cast<size_t>(kind.index);
    if (k >= cache.size()) cache.resize(k + 1);
    FirstOf& f = cache[k];
    if (f.roster == roster_ && f.kind == &kind) return f.inst;
    // the kept answer still holds while it is wanted and nothing can have come before it
    if (f.kind == &kind && f.epoch == first_epoch_ && f.inst && get(f.handle) == f.inst &&
        wanted(f.inst)) {
        f.roster = roster_;
        return f.inst;
    }
    f.inst = nullptr;
    for (Instance* i : order_) {
        if (wanted(i)) {
            f.inst = i;
            break;
        }
    }
    f.handle = f.inst ? f.inst->handle() : Handle{};
    f.roster = roster_;
    f.epoch = first_epoch_;
    f.kind = &kind;
    return f.inst;
}

int Game::count(const KindInfo& kind) const {
    int n = 0;
    for (Instance* i : order_)
        if (i->alive() && i->active() && i->is_a(kind)) ++n;
    return n;
}

void Game::flush_destroyed() {
    if (!any_dead_) return;
    any_dead_ = false;
    for (std::vector<Instance*>& r : rosters_)
        r.erase(std::remove_if(r.begin(), r.end(), [](Instance* i) { return !i->alive(); }),
                r.end());
    std::vector<Instance*> keep;
    keep.reserve(order_.size());
    for (Instance* i : order_) {
        if (i->alive()) {
            keep.push_back(i);
            continue;
        }
        uint32_t index = i->handle_.index;
        slots_[index].inst.reset();
        free_slots_.push_back(index);
    }
    order_.swap(keep);
}

std::vector<Instance*> Game::phase_members() const {
    std::vector<Instance*> out;
    out.reserve(order_.size());
    for (Instance* i : order_)
        if (i->alive() && i->active() && i->joined_frame_ <= frame_) out.push_back(i);
    return out;
}

// ---------------------------------------------------------------- activation

void Game::deactivate(Instance& inst) {
    if (!inst.active_) return;
    inst.active_ = false;
    ++roster_;
    if (inst.body) inst.body->set_active(false);
    collision_->remove(inst);
}

void Game::activate(Instance& inst) {
    if (inst.active_ || !inst.alive()) return;
    inst.active_ = true;
    ++roster_;
    ++first_epoch_;
    if (inst.body) inst.body->set_active(true);
    collision_->update(inst);
}

void Game::deactivate_kind(const KindInfo& kind) {
    for (Instance* i : order_)
        if (i->alive() && i->is_a(kind)) deactivate(*i);
}

void Game::activate_kind(const KindInfo& kind) {
    for (Instance* i : order_)
        if (i->alive() && i->is_a(kind)) activate(*i);
}

void Game::deactivate_all_except(const Instance* keep) {
    for (Instance* i : order_)
        if (i->alive() && i != keep) deactivate(*i);
}

void Game::activate_all() {
    for (Instance* i : order_)
        if (i->alive()) activate(*i);
}

// ---------------------------------------------------------------- the frame

inline void Game::regrid(Instance& inst) {
    if (inst.alive() && inst.active() && inst.moved_since_grid()) {
        collision_->update(inst);
        inst.remember_grid_place();
    }
}

void Game::take_members(const std::vector<Instance*>& roster, size_t from) {
    // phases never nest, so one buffer serves them all without an allocation per phase
    phase_buf_.clear();
    for (size_t k = from; k < roster.size(); ++k) {
        Instance* i = roster[k];
        if (i->alive() && i->active() && i->joined_frame_ <= frame_) phase_buf_.push_back(i);
    }
}

template <class F>
void Game::run_members(F&& f) {
    for (Instance* i : phase_buf_) {
        if (!i->alive() || !i->active()) continue;  // destroyed or deactivated earlier this phase
        // an instance mostly moves itself, so its own events are when the grid hears of it;
        // f returns false when it ran no event (an alarm that did not fire)
        if (f(*i)) regrid(*i);
    }
    flush_destroyed();
}

template <class F>
void Game::each_of(uint32_t event, F&& f) {
    take_members(roster(event));
    run_members(f);
}

void Game::sync_grid() {
    for (Instance* i : order_) regrid(*i);
}

bool Game::advance_frame(Instance& inst) {
    if (!inst.sprite || inst.sprite->frame_count() == 0 || inst.image_speed == 0) return false;
    double n = inst.sprite->frame_count();
    inst.image_index += inst.image_speed * inst.sprite->speed;
    if (inst.image_index >= n) {
        inst.image_index -= n;
        if (inst.image_index >= n) inst.image_index = std::fmod(inst.image_index, n);
        return true;
    }
    if (inst.image_index < 0) {
        inst.image_index = std::fmod(inst.image_index, n);
        if (inst.image_index < 0) inst.image_index += n;
        return true;
    }
    return false;
}

bool Game::advance_animation(Instance& inst) {
    if (!advance_frame(inst) || !(inst.events_ & events::animation_end)) return false;
    inst.on_animation_end();
    return true;
}

void Game::dispatch_pointer_events() {
    const Input::Pointer& p = input_.pointer();
    if (!p.valid) return;
    double scale = view_.width > 0 ? static_cast<double>(gui_width_) / view_.width : 3.0;
    double rx = view_.x + p.gui_x / scale;
    double ry = view_.y + p.gui_y / scale;
    take_members(roster(events::pointer));
    for (Instance* i : phase_buf_) {
        if (!i->alive() || !i->active()) continue;
        bool over = collision_->covers(*i, rx, ry, false);
        if (over && !i->pointer_over_) i->on_pointer_entered();
        if (!over && i->pointer_over_ && i->alive()) i->on_pointer_left();
        i->pointer_over_ = over;
        if (over && p.pressed && i->alive()) i->on_pointer_pressed();
        if (over && p.released && i->alive()) i->on_pointer_released();
    }
    flush_destroyed();
}

void Game::draw_tile_layer(const TileLayer& layer) {
    if (layer.tile_width <= 0 || layer.tile_height <= 0) return;
    // Only the rows and columns about the view are looked at (the test below decides);
    // each tileset's sprite is looked up once a layer, not once a tile.
    auto first_of = [](double lo, double size) {
        return static_cast<long>(std::max(0.0, std::floor(lo / size) - 1));
    };
    auto last_of = [](double hi, double size, int count) {
        return static_cast<long>(std::min(count - 1.0, std::floor(hi / size) + 1));
    };
    if (!std::isfinite(view_.x) || !std::isfinite(view_.y)) return;
    const long row0 = first_of(view_.y - layer.tile_height, layer.tile_height);
    const long row1 = last_of(view_.y + view_.height, layer.tile_height, layer.height);
    const long col0 = first_of(view_.x - layer.tile_width, layer.tile_width);
    const long col1 = last_of(view_.x + view_.width, layer.tile_width, layer.width);
    tileset_sprites_.clear();
    for (const Tileset& t : room_.tilesets) tileset_sprites_.push_back(sprites_.find(t.sprite));
    for (long row = row0; row <= row1; ++row) {
        for (long col = col0; col <= col1; ++col) {
            const TileLayer::Cell& c =
                layer.cells[static_cast<size_t>(row) * static_cast<size_t>(layer.width) +
                            static_cast<size_t>(col)];
            if (c.sprite < 0) continue;
            const Sprite* s = tileset_sprites_[static_cast<size_t>(c.sprite)];
            if (!s || c.frame >= s->frame_count()) continue;
            double px = col * layer.tile_width, py = row * layer.tile_height;
            if (px + layer.tile_width < view_.x || px > view_.x + view_.width ||
                py + layer.tile_height < view_.y || py > view_.y + view_.height)
                continue;
            // Tiles are drawn from their top-left corner whatever the sprite's origin.
            renderer_->draw_sprite(*s, c.frame, px + s->origin_x, py + s->origin_y, SpriteDraw{});
        }
    }
}

// Larger depth first, ties kept in their order; an order that already holds costs one pass.
void Game::sort_by_depth(std::vector<DrawItem>& items) {
    auto deeper = [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; };
    if (std::is_sorted(items.begin(), items.end(), deeper)) return;
    // A room uses a handful of depths: counted and placed, deepest first, each depth's items
    // in their order, as the stable sort does, without its merging.
    depths_.clear();
    slot_of_item_.resize(items.size());
    int last_depth = 0, last_slot = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        const int d = items[i].depth;
        if (last_slot < 0 || d != last_depth) {
            auto at = std::find(depths_.begin(), depths_.end(), d);
            if (at == depths_.end()) {
                if (depths_.size() == kFewDepths) {
                    std::stable_sort(items.begin(), items.end(), deeper);
                    return;
                }
                at = depths_.insert(depths_.end(), d);
            }
            last_depth = d;
            last_slot = static_cast<int>(at - depths_.begin());
        }
        slot_of_item_[i] = last_slot;
    }
    // each depth's run in the result, deepest first
    ranks_.resize(depths_.size());
    for (size_t k = 0; k < ranks_.size(); ++k) ranks_[k] = static_cast<int>(k);
    std::sort(ranks_.begin(), ranks_.end(), [&](int x, int y) {
        return depths_[static_cast<size_t>(x)] > depths_[static_cast<size_t>(y)];
    });
    next_.assign(depths_.size(), 0);
    for (int slot : slot_of_item_) ++next_[static_cast<size_t>(slot)];
    int at = 0;
    for (int k : ranks_) {
        const int count = next_[static_cast<size_t>(k)];
        next_[static_cast<size_t>(k)] = at;
        at += count;
    }
    sorted_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        sorted_[static_cast<size_t>(next_[static_cast<size_t>(slot_of_item_[i])]++)] = items[i];
    items.swap(sorted_);
}

void Game::sort_for_drawing() {
    draw_items_.clear();
    int n = 0;
    for (const TileLayer& l : room_.tile_layers)
        if (l.visible && l.instance_kind.empty())
            draw_items_.push_back({l.depth, n++, nullptr, &l});
    for (Instance* i : order_) {
        if (!i->alive() || !i->active() || !i->visible || i->joined_frame_ > frame_) continue;
        // what only draws its sprite, and lies outside the view, would draw nothing
        if (!(i->events_ & (events::draw | events::draw_end)) && !i->sprite_in_view()) continue;
        draw_items_.push_back({i->depth, n++, i, nullptr});
    }
    sort_by_depth(draw_items_);
}

void Game::run_draw_pass(bool end_pass) {
    // one order serves both passes: a depth changed while drawing shows from the next frame
    for (const DrawItem& it : draw_items_) {
        if (it.layer) {
            if (!end_pass) draw_tile_layer(*it.layer);
        } else if (it.inst->alive() && it.inst->active() && it.inst->visible) {
            if (end_pass) {
                if (it.inst->events_ & events::draw_end) it.inst->on_draw_end();
            } else {
                it.inst->on_draw();
            }
        }
    }
    flush_destroyed();
}

/**
 * One frame. Each phase (the step phase within each group) runs in creation order
 * over the instances that existed when the frame began; instances created during
 * the frame join from the next one. Destroyed instances are freed at the end of
 * the phase that destroyed them.
 */
void Game::frame() {
    // 1. input edges (keys, virtual keys, pads), pointer events over instances, then
    //    asynchronous results, each to every active instance
    phase_input_and_async();
    // 2. begin step, after xprevious/yprevious are taken
    phase_begin_step();
    // 3. alarms 0..11 of each instance
    phase_alarms();
    // 4. step, by step group (lower first)
    phase_step();
    // 5. the physics step, after which bodies write their positions back
    phase_physics();
    // 6. end step
    phase_end_step();
    // 7. animation advance with animation-end events; the audio device's frame
    phase_animation();
    // 8. draw by depth (larger first; tile layers take part by their depth)
    phase_draw();
    // 9. draw end in the same order
    phase_draw_end();
    // 10. the GUI layer by depth, the advert panel over it; the picture is done
    phase_gui();
    // 11. frame end: counts that the drawing has seen, run whether or not anything is drawn
    phase_frame_end();
    // 12. removal of what was destroyed, the frame count, a room change if one was asked for
    phase_removal_and_room_change();
}

void Game::phase_input_and_async() {
    in_frame_ = true;
    audio_->set_frame(frame_);
    double gui_scale = view_.width > 0 ? static_cast<double>(gui_width_) / view_.width : 3.0;
    input_.set_view_mapping(view_.x, view_.y, gui_scale);
    input_.begin_frame();
    sync_grid();
    dispatch_pointer_events();
    std::vector<AsyncEvent> results = services_->take_async_events();
    for (const AsyncEvent& e : results)
        each_of(events::async, [&](Instance& i) {
            i.on_async(e);
            return true;
        });
}

void Game::phase_begin_step() {
    for (Instance* i : order_) {
        if (!i->alive() || !i->active() || i->joined_frame_ > frame_) continue;
        i->xprevious = i->x;
        i->yprevious = i->y;
    }
    each_of(events::begin_step, [](Instance& i) {
        i.on_begin_step();
        return true;
    });
}

namespace {
// Off is negative: the counters' sign bits all stay set under an and only when every one is off.
bool any_alarm_set(const Instance& i) {
    int all = -1;
    for (int a : i.alarm) all &= a;
    return all >= 0;
}
}  // namespace

void Game::phase_alarms() {
    // A counter above zero drops by one and fires when it reaches zero; zero or below is off.
    // Most instances have every alarm off: a kind without an alarm event takes part only
    // when one of its counters is set as the phase begins.
    phase_buf_.clear();
    for (Instance* i : order_) {
        if (!i->alive() || !i->active() || i->joined_frame_ > frame_) continue;
        if ((i->events_ & events::alarm) || any_alarm_set(*i)) phase_buf_.push_back(i);
    }
    run_members([](Instance& i) {
        if (!any_alarm_set(i)) return false;
        bool fired = false;
        for (int n = 0; n < 12; ++n) {
            if (i.alarm[n] <= 0) {
                if (i.alarm[n] == 0) i.alarm[n] = -1;
                continue;
            }
            if (--i.alarm[n] == 0) {
                i.alarm[n] = -1;
                fired = true;
                i.on_alarm(n);
                if (!i.alive() || !i.active()) break;
            }
        }
        return fired;
    });
}

void Game::phase_step() {
    // Groups only reorder this phase: a kind that must see what others wrote in their
    // steps (a shot's hit) takes a later group.
    bool same = step_order_roster_ == roster_;
    for (size_t k = 0; same && k < step_order_.size(); ++k)
        same = step_order_[k].inst->step_group == step_order_[k].group;
    if (!same) {
        step_order_.clear();
        for (Instance* i : roster(events::step)) step_order_.push_back({i, i->step_group});
        std::stable_sort(step_order_.begin(), step_order_.end(),
                         [](const Stepper& a, const Stepper& b) { return a.group < b.group; });
        step_order_roster_ = roster_;
    }
    phase_buf_.clear();
    for (const Stepper& s : step_order_) {
        Instance* i = s.inst;
        if (i->alive() && i->active() && i->joined_frame_ <= frame_) phase_buf_.push_back(i);
    }
    for (Instance* i : phase_buf_) {
        if (!i->alive() || !i->active()) continue;
        i->on_step();
        regrid(*i);
    }
    flush_destroyed();
}

void Game::phase_physics() {
    physics_->step();
    for (Instance* i : order_) {
        if (!i->alive() || !i->active()) continue;
        if (i->body) {
            i->x = i->body->x();
            i->y = i->body->y();
        }
        regrid(*i);
    }
}

void Game::phase_end_step() {
    each_of(events::end_step, [](Instance& i) {
        i.on_end_step();
        return true;
    });
}

void Game::phase_animation() {
    // Until an animation-end event runs, nothing can have changed who takes part: the
    // instances are walked as they are, and from the first such event on, those left as
    // they were then. The grid holds boxes, which a frame change alone does not alter.
    size_t k = 0;
    const size_t n = order_.size();
    for (; k < n; ++k) {
        Instance* i = order_[k];
        if (!i->alive() || !i->active() || i->joined_frame_ > frame_) continue;
        if (advance_frame(*i) && (i->events_ & events::animation_end)) break;
    }
    if (k < n) {
        Instance* ended = order_[k];
        take_members(order_, k + 1);
        ended->on_animation_end();
        regrid(*ended);
        run_members([this](Instance& i) { return advance_animation(i); });
    }
    flush_destroyed();
    audio_->backend().tick();
}

void Game::phase_draw() {
    if (!renderer_) return;
    renderer_->begin_frame(view_, gui_width_, gui_height_, room_.background);
    renderer_->set_layer(Layer::room);
    sort_for_drawing();
    run_draw_pass(false);
}

void Game::phase_draw_end() {
    if (!renderer_) return;
    run_draw_pass(true);
}

void Game::phase_gui() {
    if (!renderer_) return;
    renderer_->set_layer(Layer::gui);
    gui_items_.clear();
    int n = 0;
    for (Instance* i : roster(events::draw_gui))
        if (i->alive() && i->active() && i->joined_frame_ <= frame_ && i->visible)
            gui_items_.push_back({i->depth, n++, i, nullptr});
    sort_by_depth(gui_items_);
    for (const DrawItem& it : gui_items_)
        if (it.inst->alive() && it.inst->active()) it.inst->on_draw_gui();
    if (services_->adverts().showing()) draw_advert_panel();
    renderer_->end_frame();
}

void Game::phase_frame_end() {
    each_of(events::frame_end, [](Instance& i) {
        i.on_frame_end();
        return true;
    });
}

void Game::phase_removal_and_room_change() {
    flush_destroyed();
    ++frame_;
    in_frame_ = false;  // a new room's instances take part from the next frame
    change_room_if_requested();
}

// ---------------------------------------------------------------- services

/** The advert stand-in covers the whole screen while it shows, as a real one would. */
void Game::draw_advert_panel() {
    double w = gui_width_, h = gui_height_;
    renderer_->draw_rect(0, 0, w, h, Color{16, 16, 24, 255}, 0.92, false);
    renderer_->draw_rect(w * 0.1, h * 0.1, w * 0.9, h * 0.9, colors::white, 1, true);
    TextStyle big;
    big.halign = HAlign::center;
    big.valign = VAlign::middle;
    big.xscale = big.yscale = 4;
    renderer_->draw_text(w / 2, h / 2 - 30, "ADVERT", big);
    double p = services_->adverts().show_progress();
    renderer_->draw_rect(w * 0.2, h * 0.7, w * 0.2 + w * 0.6 * p, h * 0.7 + 12, colors::yellow, 1,
                         false);
}

}  // namespace eng
