#pragma once
#include "engine/core/instance.h"

/** Plays the room group's track, looped, while music is on and the player lives. */
class music_controll final : public eng::Instance {
public:
    void on_create() override;
    void on_step() override;
    void fields(eng::FieldVisitor& v) override { v("track", track); }

    std::string track;
};
