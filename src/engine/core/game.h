#pragma once
#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/collision/collision.h"
#include "engine/core/game_hooks.h"
#include "engine/core/instance.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/room/room.h"
#include "engine/services/services.h"
#include "engine/sprite/sprite.h"

namespace eng {

/**
 * The runtime: instances, rooms, the frame, and the devices behind interfaces.
 * One Game runs at a time; game code reaches it through Instance::game().
 */
class Game {
public:
    struct Devices {
        std::unique_ptr<Renderer> renderer;
        std::unique_ptr<AudioBackend> audio;
    };
    Game(GameHooks hooks, Devices devices);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- assets and rooms
    SpriteBank& sprites() { return sprites_; }
    FontBank& fonts() { return fonts_; }
    /** Directory holding the rooms' .tmj files. */
    void set_rooms_dir(std::string dir) { services_->rooms().set_rooms_dir(std::move(dir)); }
    const std::string& rooms_dir() const { return services_->rooms().rooms_dir(); }

    /** Enters the first room of the order (index 0) and delivers the game-start step. */
    void start();
    /** Enters a room given by name or by .tmj path, then delivers the game-start step. */
    void start_in(const std::string& room_name_or_path);

    // Room changes happen at the end of the frame. A request for a room that does
    // not exist changes nothing and is logged; returns whether it was accepted.
    bool goto_room(int index);
    bool goto_room(const std::string& name);
    void restart_room();
    /** Ends the run and starts again from room 0, with globals reset. */
    void restart_game();
    bool room_exists(int index) const { return services_->rooms().exists(index); }
    bool room_exists(const std::string& name) const { return services_->rooms().exists(name); }
    int room_index_of(const std::string& name) const {  // -1 when outside the order
        return services_->rooms().index_of(name);
    }
    const std::string& room_name() const { return room_.name; }
    int room_index() const { return room_index_of(room_.name); }
    int room_width() const { return room_.width; }
    int room_height() const { return room_.height; }
    const RoomData& room() const { return room_; }
    const std::vector<std::string>& room_order() const { return services_->rooms().names(); }

    // ---- the frame
    /** Runs one frame; see game.cpp for the order of its phases. */
    void frame();
    long frame_count() const { return frame_; }
    /** Seconds of the frame just run (fixed 1/60 unless injected). */
    double delta_time() const { return delta_time_; }
    void set_delta_time(double s) { delta_time_ = s; }
    /** Whether a restart or quit was asked for by the game. */
    bool quit_requested() const { return quit_; }
    void request_quit() { quit_ = true; }

    // ---- instances
    Instance* create(const std::string& kind, double x, double y);
    Instance* create(const KindInfo& kind, double x, double y);
    template <class T>
    T* create(double x, double y) {
        return static_cast<T*>(create(registry_.of<T>(), x, y));
    }
    /**
     * An instance made during a frame takes part from the next one; this lets it into
     * the rest of the current frame (its drawing included), for a screen that must show
     * in the frame it opens.
     */
    void join_this_frame(Instance& inst) { inst.joined_frame_ = frame_; }
    /** Null when the instance is gone. */
    Instance* get(Handle h) const;
    template <class T>
    T* get(Handle h) const {
        Instance* i = get(h);
        return i && i->is_a(registry_.of<T>()) ? static_cast<T*>(i) : nullptr;
    }
    /** Live instances in creation order (active or not). */
    std::vector<Instance*> all() const;
    /** Live active instances of kind and its descendants, in creation order. */
    std::vector<Instance*> all(const KindInfo& kind) const;
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (Instance* i : all(registry_.of<T>())) out.push_back(static_cast<T*>(i));
        return out;
    }
    /**
     * The earliest created live active instance of the kind (or, with_inactive, live
     * at all), or null. Cheap to ask often: the answer is kept until an instance is made,
     * destroyed or (de)activated.
     */
    Instance* first(const KindInfo& kind, bool with_inactive = false) const;
    template <class T>
    T* first() const {
        return static_cast<T*>(first(registry_.of<T>()));
    }
    int count(const KindInfo& kind) const;
    template <class T>
    int count() const {
        return count(registry_.of<T>());
    }
    /** Every live instance, active or not, in creation order (queries skip the inactive). */
    const std::vector<Instance*>& ordered() const { return order_; }

    // ---- activation
    void deactivate(Instance& inst);
    void activate(Instance& inst);
    void deactivate_kind(const KindInfo& kind);
    void activate_kind(const KindInfo& kind);
    void deactivate_all_except(const Instance* keep);
    void activate_all();

    // ---- services
    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }
    Collision& collision() { return *collision_; }
    PhysicsWorld& physics() { return *physics_; }
    Renderer& renderer() { return *renderer_; }
    Audio& audio() { return *audio_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    View& view() { return view_; }
    int gui_width() const { return gui_width_; }
    int gui_height() const { return gui_height_; }
    void set_gui_size(int w, int h) {
        gui_width_ = w;
        gui_height_ = h;
    }

    /** Injected machine facts: the date and the display size. */
    Date date() const { return date_; }
    void set_date(Date d) { date_ = d; }
    int display_width() const { return display_w_; }
    int display_height() const { return display_h_; }
    void set_display_size(int w, int h) {
        display_w_ = w;
        display_h_ = h;
    }

    /**
     * The outside services, the settings file and the room order, with the record of
     * service calls and debug lines. The calls below forward to it.
     */
    Services& services() { return *services_; }
    const Services& services() const { return *services_; }

    System system() const { return services_->system(); }
    void set_system(System s) { services_->set_system(s); }
    /** Folder for the game's own files (the save store, the death photo). */
    const std::string& data_dir() const { return services_->data_dir(); }
    void set_data_dir(std::string d) { services_->set_data_dir(std::move(d)); }

    Adverts& adverts() { return services_->adverts(); }
    Outside& outside() { return services_->outside(); }
    Downloader& downloader() { return services_->downloader(); }
    void set_downloader(std::unique_ptr<Downloader> d);
    const Settings& settings() const { return services_->settings(); }
    void set_settings(Settings s);

    /** Queues an asynchronous result for the start of the next frame. */
    void post_async(AsyncEvent e) { services_->post_async(std::move(e)); }

    /** A debug line: kept for the dump and written to the debug sink. */
    void debug(const std::string& line) { services_->debug(line); }
    const std::vector<std::string>& debug_lines() const { return services_->debug_lines(); }
    void set_debug_sink(std::function<void(const std::string&)> sink) {
        services_->set_debug_sink(std::move(sink));
    }
    void record_service(std::string service, std::vector<std::string> args) {
        services_->record_service(std::move(service), std::move(args));
    }
    const std::vector<ServiceCall>& service_calls() const { return services_->service_calls(); }

    /** The state dump: frame, room, globals, save store, instances, recorded calls. */
    std::string dump_json() const;
    /** Extra sections for the dump (the save store, added by the game layer). */
    void add_dump_section(std::string name, std::function<std::string()> json_of) {
        dump_sections_.emplace_back(std::move(name), std::move(json_of));
    }

private:
    friend class Instance;  // destroy() marks that the phase has something to free
    struct Slot {
        std::unique_ptr<Instance> inst;
        uint32_t generation = 0;
    };
    enum class RoomRequest { none, go, restart_room, restart_game };

    void enter_room(RoomData data, bool boot = false);
    void leave_room();
    void change_room_if_requested();
    RoomData load_room_by_name(const std::string& name) const;
    void validate_room(const RoomData& data) const;
    void apply_properties(Instance& inst, const PlacedInstance& placed, const RoomData& room);
    Instance* spawn(const KindInfo& kind, double x, double y, const PlacedInstance* placed,
                    const RoomData* room);
    void flush_destroyed();
    /** The live active members of the roster that have joined the frame, into phase_buf_. */
    void take_members(const std::vector<Instance*>& roster, size_t from = 0);
    /** Runs f over phase_buf_; f returns whether it ran an event. */
    template <class F>
    void run_members(F&& f);
    /** Runs f over the members of one of the kinds' rosters (events::rostered). */
    template <class F>
    void each_of(uint32_t event, F&& f);
    std::vector<Instance*>& roster(uint32_t event) {
        return rosters_[static_cast<size_t>(std::countr_zero(event))];
    }
    /** Tells the grid of the instance, live and active, if its shape or place changed. */
    void regrid(Instance& inst);
    /** Tells the grid of every instance whose shape or place changed since it last heard. */
    void sync_grid();
    void sort_for_drawing();
    void run_draw_pass(bool end_pass);
    void draw_tile_layer(const TileLayer& layer);
    bool advance_frame(Instance& inst);      // true when it passed an end
    bool advance_animation(Instance& inst);  // true when the animation-end event ran
    void dispatch_pointer_events();
    void reset_devices_for_run();
    std::vector<Instance*> phase_members() const;
    void draw_advert_panel();

    // The phases of frame(), in its order.
    void phase_input_and_async();
    void phase_begin_step();
    void phase_alarms();
    void phase_step();
    void phase_physics();
    void phase_end_step();
    void phase_animation();
    void phase_draw();
    void phase_draw_end();
    void phase_gui();
    void phase_frame_end();
    void phase_removal_and_room_change();

    GameHooks hooks_;
    Registry registry_;
    SpriteBank sprites_;
    FontBank fonts_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Audio> audio_;
    Input input_;
    Random random_;
    std::unique_ptr<Collision> collision_;
    std::unique_ptr<PhysicsWorld> physics_;
    View view_;
    int gui_width_ = 864, gui_height_ = 480;
    Date date_;
    int display_w_ = 1920, display_h_ = 1080;

    struct DrawItem {
        int depth;
        int order;
        Instance* inst;
        const TileLayer* layer;
    };
    void sort_by_depth(std::vector<DrawItem>& items);
    std::vector<DrawItem> draw_items_;
    std::vector<DrawItem> gui_items_;
    static constexpr size_t kFewDepths = 12;
    std::vector<int> depths_;        // the distinct depths being sorted
    std::vector<int> slot_of_item_;  // each item's index into depths_
    std::vector<int> ranks_;         // depths_ indices, deepest first
    std::vector<int> next_;          // per depth: where its next item goes
    std::vector<DrawItem> sorted_;   // the sort's result before it is swapped in
    std::vector<Instance*> phase_buf_;
    std::vector<const Sprite*> tileset_sprites_;  // draw_tile_layer's lookups
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    std::vector<Instance*> order_;
    // Per rostered event, in creation order: the instances whose kinds handle it.
    std::array<std::vector<Instance*>, events::rostered> rosters_;
    // The step roster by step group, kept while no instance comes or goes and no group
    // changes (each member with the group it was sorted by).
    struct Stepper {
        Instance* inst;
        int group;
    };
    std::vector<Stepper> step_order_;
    uint64_t step_order_roster_ = 0;
    // Bumped whenever an instance is made, destroyed or (de)activated: first()'s
    // answers, kept by kind index, hold while it stays the same.
    uint64_t roster_ = 1;
    struct FirstOf {
        uint64_t roster = 0;
        uint64_t epoch = 0;
        const KindInfo* kind = nullptr;
        Instance* inst = nullptr;
        Handle handle;
    };
    // Bumped by what can put an instance before a kept first() answer: an activation (a
    // newcomer comes after it, a removal only takes others away) or a new room.
    uint64_t first_epoch_ = 0;
    mutable std::vector<FirstOf> first_of_;
    mutable std::vector<FirstOf> first_with_inactive_of_;
    bool any_dead_ = false;
    int next_id_ = 100000;
    long frame_ = 0;
    double delta_time_ = 1.0 / 60.0;
    bool quit_ = false;

    RoomData room_;
    RoomRequest request_ = RoomRequest::none;
    std::string requested_room_;
    bool in_frame_ = false;
    bool started_ = false;                // the game-start step has run
    bool restart_pending_start_ = false;  // a full restart delivers it again

    std::unique_ptr<Services> services_;
    std::vector<std::pair<std::string, std::function<std::string()>>> dump_sections_;
};

template <class T>
bool Instance::is() const {
    return is_a(game_->registry().of<T>());
}

template <class T>
T* Instance::place_meeting(double px, double py) const {
    return static_cast<T*>(game_->collision().place(*this, px, py, game_->registry().of<T>()));
}

template <class T>
T* Instance::collision_point(double px, double py, bool precise, bool notme) const {
    return static_cast<T*>(game_->collision().point(px, py, game_->registry().of<T>(), precise,
                                                    notme ? this : nullptr));
}

template <class T>
T* Instance::collision_rectangle(double x1, double y1, double x2, double y2, bool precise,
                                 bool notme) const {
    return static_cast<T*>(game_->collision().rectangle(x1, y1, x2, y2, game_->registry().of<T>(),
                                                        precise, notme ? this : nullptr));
}

template <class T>
T* Instance::collision_line(double x1, double y1, double x2, double y2, bool precise,
                            bool notme) const {
    return static_cast<T*>(game_->collision().line(x1, y1, x2, y2, game_->registry().of<T>(),
                                                   precise, notme ? this : nullptr));
}

}  // namespace eng
