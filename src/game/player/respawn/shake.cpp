// The camera shakes: at the soldier's death and at the wheel boss's wall hits.
#include "game/player/respawn/shake.h"
#include "engine/core/game.h"

namespace {

constexpr int shake_frames = 10;
constexpr double reach = 1;  // the jitter, in pixels either way on each axis

void jitter(eng::Game& g, double around_x, double around_y) {
    eng::View& view = g.view();
    view.x = around_x + g.random().random_range(-reach, reach);
    view.y = around_y + g.random().random_range(-reach, reach);
}

void place_camera(eng::Game& g, double at_x, double at_y) {
    g.view().x = at_x;
    g.view().y = at_y;
}

}  // namespace

void shake::fields(eng::FieldVisitor& v) {
    v("camera_x", camera_x)("camera_y", camera_y);
}

void shake::on_create() {
    alarm[0] = shake_frames;
    camera_x = game().view().x;
    camera_y = game().view().y;
}

void shake::on_step() {
    jitter(game(), camera_x, camera_y);
}

void shake::on_alarm(int n) {
    if (n != 0) return;
    place_camera(game(), camera_x, camera_y);
    destroy();
}

void shake1::fields(eng::FieldVisitor& v) {
    v("camera_x", camera_x)("camera_y", camera_y)("shown_x", shown_x)("shown_y", shown_y);
}

void shake1::on_create() {
    alarm[0] = shake_frames;
    camera_x = shown_x = game().view().x;
    camera_y = shown_y = game().view().y;
}

void shake1::on_end_step() {
    // The camera's place is taken again only when something moved it since the last
    // jitter; a camera nobody drives would otherwise wander off by the jitters themselves.
    const eng::View& view = game().view();
    if (view.x != shown_x || view.y != shown_y) {
        camera_x = view.x;
        camera_y = view.y;
    }
    jitter(game(), camera_x, camera_y);
    shown_x = view.x;
    shown_y = view.y;
}

void shake1::on_alarm(int n) {
    if (n != 0) return;
    place_camera(game(), camera_x, camera_y);
    destroy();
}
