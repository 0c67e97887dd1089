#pragma once
#include "game/startup/title/modal_overlay.h"

/** The title's settings panel: music and sound switches, a gamepad button and the credits. */
class cover_setting final : public game::ModalOverlay {
public:
    /** Called when the title's settings key opens it. */
    void on_create() override;
    /** Called every frame while it is open. */
    void on_step() override;
    /** Called on the GUI layer: the frozen screen, the shade, the panel. */
    void on_draw_gui() override;

    /** The music source named in the credits. */
    static constexpr const char* music_source = "Corvex Sound";

private:
    void keep_music();
    double cx() const;
    double cy() const;
};
