#pragma once
#include "game/enemies/obj_dog.h"

class char_;

namespace eng {
class Audio;
}

namespace game {

/**
 * The looped hum one ufo owns: keep() starts or stops it as asked, and it ends with
 * its owner however that goes, a room change included (which calls no destroy event).
 */
class UfoHum {
public:
    UfoHum() = default;
    UfoHum(const UfoHum&) = delete;
    UfoHum& operator=(const UfoHum&) = delete;
    ~UfoHum() { stop(); }

    /** Plays it while on, stops it otherwise; nothing when it already is as asked. */
    void keep(eng::Audio& audio, const char* name, int priority, bool on);
    void stop();
    bool on() const { return audio_ != nullptr; }

private:
    eng::Audio* audio_ = nullptr;
    int id_ = 0;
};

/**
 * Whether a ufo may hurt the soldier or be sent at him: alive, inside the room. A dead
 * one waits outside the room until a revive and counts as nobody.
 */
bool ufo_may_target(const char_& soldier);

/**
 * The ufo's three flying forms (cruising, climbing back, leaving). Each flies by the
 * velocity it is given, keeps its cruise height yset and its signed speed from form to
 * form, and hums while its box is in the view. Bombs and shots hurt it without a push.
 */
class UfoForm : public obj_dog {
public:
    static constexpr double start_hp = 100;
    static constexpr int form_depth = 101;
    static constexpr const char* sprite_name = "spr_ufo";
    static constexpr const char* hum_sound = "s_ufo";
    static constexpr int hum_priority = 50;

    /** At creation: the defaults every form shares, its body and its hum. */
    void on_create() override;
    /** Each step: the family's stages, then the hum follows the view and the pause. */
    void on_step() override;
    /** When destroyed: the hum stops. */
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override;

    double yset = 0;  // the cruise height, as the first cruising form's physics y

    /** Whether its hum is playing. */
    bool humming() const { return hum_.on(); }

protected:
    /** Makes form T at its place and depth with its facing, hp, speed and yset, and goes. */
    template <class T>
    T* become();
    /** A knocked-out form gets the speed and yset too. */
    void carry_into(Enemy& form) override;
    void hum();

private:
    UfoHum hum_;
};

template <class T>
T* UfoForm::become() {
    T* next = game().template create<T>(x, y);
    next->depth = depth;
    next->image_xscale = image_xscale;
    next->hp = hp;
    next->speed = speed;
    next->yset = yset;
    destroy();
    return next;
}

}  // namespace game
