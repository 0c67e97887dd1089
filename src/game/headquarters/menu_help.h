#pragma once
#include <string>
#include <vector>

#include "engine/core/game.h"

/**
 * The root of every headquarters dialog. A top-level member waits closed until
 * the player's talk test sets `active`; a sub-dialog is created open in its
 * opener's place while the opener is suspended. Members fill in a Frame in their
 * create event and override message(), rows() and confirm(); the typing, the
 * cursor, the closing and the control hand-back live here.
 */
class menu_help : public eng::Instance {
public:
    enum class Layout { plain, wrapped };
    enum class Facing { none, square, wide };
    enum class CloseTest { pressed, held, keyboard_pressed };

    /** How a member fills the shared panel. */
    struct Frame {
        bool top_level = true;
        double y2 = 180;  // panel bottom, GUI pixels
        Layout layout = Layout::plain;
        Facing facing = Facing::none;
        CloseTest close = CloseTest::pressed;
        bool close_click = true;
        bool move_click = true;
    };

    /** One row: its GUI position and its labels when selected and when not. */
    struct Row {
        double x = 0, y = 0;
        std::string selected;
        std::string unselected;
    };

    static constexpr double x1 = 20, y1 = 20, x2 = 844;
    static constexpr double border = 3;

    /** Called every step: pause freeze, close test, facing. */
    void on_step() override;
    /** Called on the GUI layer: panel, moves, typed message, then confirm, exit hint and rows. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override;

    int active = 0;
    int select = 0;
    int selectmax = 0;
    int i = 0;
    /** Kind name of the dialog that opened this one; empty for a top-level dialog. */
    std::string opener;

    /** Sets the player's alarm 4 so control and the HUD come back 15 steps later. */
    static void hand_back_control(eng::Game& g);
    /** The click that menus make (only while sound effects are on). */
    static void click(eng::Game& g);

protected:
    /** Members call this in their create event; a sub-dialog starts open. */
    void setup(const Frame& f);
    const Frame& frame_setup() const { return frame_; }

    /** The typed text; the default is `message`, a member may build it each frame. */
    virtual std::string current_message() const { return message; }
    /** The rows in `select` order; none by default. */
    virtual std::vector<Row> rows() const { return {}; }
    /** A fresh confirm once the message is complete; acts on `select`. */
    virtual void confirm() {}
    /** Extra condition on the back key (a door that must be open, a capture not yet started). */
    virtual bool close_allowed() const { return true; }
    /** Left (-1) or right (+1) pressed: moves and clicks when the dialog has rows. */
    virtual void moved(int dir);

    /**
     * The member step without the facing: false when the dialog froze or closed.
     * For members with a step of their own.
     */
    bool pause_and_close();
    void turn_to_player();
    bool close_test() const;

    /** Back key: a top-level dialog is replaced by a closed copy, a sub-dialog resumes its opener.
     */
    void close();
    /** Opens a sub-dialog in this one's place and suspends this one. */
    menu_help* open_sub(const std::string& kind);
    template <class T>
    T* open_sub() {
        return static_cast<T*>(open_sub(game().registry().of<T>().name));
    }
    /** A sub-dialog passing its place to the next one of the same opener. */
    menu_help* hand_over(const std::string& kind);
    /** Reactivates every suspended instance of the opener's kind; false when there was none. */
    bool resume_opener();

    void draw_panel() const;
    /** Draws the first `i` characters; true when the message was already complete. */
    bool draw_message();
    void draw_exit_hint() const;
    void draw_rows() const;
    /** Input is read only from the step after a resume. */
    bool takes_input() const;

    std::string message;

private:
    menu_help* place_dialog(const std::string& kind);

    Frame frame_;
    // Open GUI frames shown so far (capped); the opening frame never confirms.
    int shown = 0;
    // The frame in which a sub-dialog handed this one back; no input in it.
    double resumed_frame = -1;
};
