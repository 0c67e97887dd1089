/*
 * Runs the laser gates through a cycle of four timed phases: group a on, dark, group b on, dark.
 * Entering a phase switches one group and sets the alarm that leads to the next, so the cycle
 * keeps itself going.
 */
#include "game/level/lasers/trap_laser_controll.h"

#include "game/globals.h"

namespace {

using Group = trap_laser::Group;
using Phase = trap_laser_controll::Phase;

/** What entering a phase switches, and for how long the phase lasts. */
struct Turn {
    Group group;
    int on;
    int steps;
};

Turn turn_into(Phase p) {
    switch (p) {
        case Phase::a_on:
            return {Group::a, 1, trap_laser_controll::on_steps};
        case Phase::dark_after_a:
            return {Group::a, 0, trap_laser_controll::dark_steps};
        case Phase::b_on:
            return {Group::b, 1, trap_laser_controll::on_steps};
        case Phase::dark_after_b:
            return {Group::b, 0, trap_laser_controll::dark_steps};
    }
    return {Group::a, 1, trap_laser_controll::on_steps};
}

Phase after(Phase p) {
    switch (p) {
        case Phase::a_on:
            return Phase::dark_after_a;
        case Phase::dark_after_a:
            return Phase::b_on;
        case Phase::b_on:
            return Phase::dark_after_b;
        case Phase::dark_after_b:
            return Phase::a_on;
    }
    return Phase::a_on;
}

}  // namespace

// Group b is put out first because entering a_on touches only group a; b pieces already lit would
// otherwise burn alongside it.
void trap_laser_controll::on_create() {
    switch_group(Group::b, 0);
    enter(Phase::a_on);
}

void trap_laser_controll::on_alarm(int n) {
    if (n == alarm_turn) enter(after(phase));
}

void trap_laser_controll::on_step() {
    if (global.c_gamepause == 1) game().deactivate(*this);
}

void trap_laser_controll::enter(Phase next) {
    phase = next;
    const Turn t = turn_into(next);
    switch_group(t.group, t.on);
    alarm[alarm_turn] = t.steps;
}

// Reaches only the pieces that exist at this moment: one created in mid-phase keeps its own state
// until its group is next switched.
void trap_laser_controll::switch_group(Group group, int on) {
    for (trap_laser* piece : game().all<trap_laser>())
        if (piece->group() == group) piece->active = on;
}
