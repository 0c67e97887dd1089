/*
 * Builds one JSON text snapshot of the running game: frame, room, view, globals, live instances,
 * audio and service calls. Globals and each instance's own fields come through a visitor that
 * writes every visited field into a JSON object, while the remaining values are copied directly.
 * Sections are assigned by key in order, so a later one replaces an earlier one of the same name.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game.h"

namespace eng {

namespace {

// Keeps only a reference, so the target object must outlive the writer. Fields arrive by mutable
// reference but are only read, and a repeated name overwrites the earlier value.
class JsonWriter : public FieldVisitor {
public:
    explicit JsonWriter(nlohmann::json& out) : out_(out) {}
    void field(std::string_view n, double& v) override { put(n, v); }
    void field(std::string_view n, int& v) override { put(n, v); }
    void field(std::string_view n, bool& v) override { put(n, v); }
    void field(std::string_view n, std::string& v) override { put(n, v); }
    void field(std::string_view n, Handle& v) override {
        if (v.is_null())
            put(n, nullptr);
        else
            put(n, nlohmann::json{{"index", v.index}, {"generation", v.generation}});
    }
    void field(std::string_view n, std::vector<double>& v) override { put(n, v); }
    void field(std::string_view n, std::vector<int>& v) override { put(n, v); }

private:
    template <class T>
    void put(std::string_view n, const T& v) {
        if constexpr (std::is_same_v<T, double>) {
            // JSON has no NaN or infinity; a broken number must not break the dump
            if (!std::isfinite(v)) {
                // The value becomes a string such as "nan" or "inf", so a reader must accept text
                // where a number is usual.
                out_[std::string(n)] = std::to_string(v);
                return;
            }
        }
        out_[std::string(n)] = v;
    }
    nlohmann::json& out_;
};

}  // namespace

std::string Game::dump_json() const {
    using nlohmann::json;
    json j;
    j["frame"] = frame_;
    j["room"] = {{"name", room_.name}, {"index", room_index()}};
    j["view"] = {{"x", view_.x}, {"y", view_.y}, {"width", view_.width}, {"height", view_.height}};
    json globals = json::object();
    // Without this hook, "global" is still written, as an empty object.
    if (hooks_.globals_fields) {
        JsonWriter w(globals);
        hooks_.globals_fields(w);
    }
    j["global"] = globals;
    for (const auto& [name, make] : dump_sections_) {
        j[name] = json::parse(make(), nullptr, false);
    }
    json instances = json::array();
    for (Instance* i : order_) {
        // Dead instances can still be in the order list; deactivated ones are kept and told apart
        // by "active".
        if (!i->alive()) continue;
        json o;
        o["id"] = i->id();
        o["kind"] = i->kind_name();
        o["x"] = i->x;
        o["y"] = i->y;
        o["depth"] = i->depth;
        o["sprite"] = i->sprite ? json(i->sprite->name) : json(nullptr);
        o["frame"] = i->frame();
        o["image_index"] = i->image_index;
        o["image_xscale"] = i->image_xscale;
        o["image_alpha"] = i->image_alpha;
        o["visible"] = i->visible;
        o["active"] = i->active();
        o["alarm"] = i->alarm;
        json own = json::object();
        JsonWriter w(own);
        i->fields(w);
        o["fields"] = own;
        instances.push_back(o);
    }
    j["instances"] = instances;
    json sounds = json::array();
    for (const SoundCall& c : audio_->calls())
        sounds.push_back(
            {{"frame", c.frame}, {"name", c.name}, {"priority", c.priority}, {"loop", c.loop}});
    j["sounds"] = sounds;
    j["music"] = audio_->current_music();
    // Each outside service gets its own list: analytics, advert, link, share, ...
    json services = json::object();
    // Seeding these four gives each a key with an empty list even when no call was made; another
    // service gets its list on its first call.
    for (const char* s : {"analytics", "advert", "link", "share"}) services[s] = json::array();
    for (const ServiceCall& c : service_calls())
        services[c.service].push_back({{"frame", c.frame}, {"args", c.args}});
    for (auto& [name, list] : services.items()) j[name] = list;
    j["debug"] = debug_lines();
    // names and lines from files and adverts need not be UTF-8; the dump must still be written
    return j.dump(1, ' ', false, json::error_handler_t::replace);
}

}  // namespace eng
