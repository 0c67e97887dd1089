#pragma once
#include "engine/core/instance.h"

/** The death shake: 10 frames of jitter around a still camera, then exactly back. */
class shake : public eng::Instance {
public:
    /** Called at the death: remembers where the camera is. */
    void on_create() override;
    /** Called every step: the camera jitters around the remembered place. */
    void on_step() override;
    /** Called after 10 frames: the camera goes back and the shake ends. */
    void on_alarm(int n) override;
    void fields(eng::FieldVisitor& v) override;

    double camera_x = 0, camera_y = 0;
};

/**
 * The wall-hit shake: 10 frames of jitter that ride on a camera the soldier's step
 * keeps moving.
 */
class shake1 : public eng::Instance {
public:
    /** Called at the wall hit: remembers where the camera is. */
    void on_create() override;
    /** Called after the physics step: takes the camera's new place and jitters it. */
    void on_end_step() override;
    /** Called after 10 frames: the camera goes back to its last place and the shake ends. */
    void on_alarm(int n) override;
    void fields(eng::FieldVisitor& v) override;

    double camera_x = 0, camera_y = 0;
    // Where the last jitter put the camera, to tell whether anything has moved it since.
    double shown_x = 0, shown_y = 0;
};
