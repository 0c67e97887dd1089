#pragma once
#include "engine/core/instance.h"
#include "engine/core/registry.h"

/**
 * The wall cannons: indestructible launchers on a fixed timer, blind to the soldier.
 * Each firing plays the recoil once; the shell leaves at its end, from behind the
 * barrel. The kinds differ in their timing, their shell and their sound, one row each.
 */
class wall_canon final : public eng::Instance {
public:
    struct Params {
        int time = 100;
        int first = 50;    // steps from its creation to its first firing
        int repeat = 100;  // steps from one firing to the next
        // The slow shell it fires (a kind by name); null: it drops the trap shell.
        const char* slow_shell = nullptr;
        double facing = 1;  // the side it fires toward
        bool sound = true;  // the launch bang, heard only inside the view
    };
    enum Alarm : int {
        fire = 0,  // starts the recoil, and schedules the next one
    };
    static constexpr int depth_placed = 50;
    static constexpr int shell_depth = depth_placed + 1;  // it comes out from behind the barrel
    static constexpr double firing_speed = 0.5;           // frames per step of the recoil
    // How far ahead of the dropper the trap shell appears, and its roll.
    static constexpr double trap_ahead = 8;
    static constexpr double trap_roll = 1;

    /** At creation: its picture at rest, its depth and its first firing. */
    void on_create() override;
    /** Each step: frozen while the game is paused, its timer held with it. */
    void on_step() override;
    /** Alarm fire. */
    void on_alarm(int n) override;
    /** The recoil has played once: the shell goes out. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override { v("time", time); }

    double time = 0;

    const Params& params() const { return kind().variant<Params>(); }

private:
    void launch();
};
