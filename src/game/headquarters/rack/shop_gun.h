#pragma once
#include "game/headquarters/rack/rack_item.h"

/**
 * One of the nine guns of the headquarters rack (shop_gun1 to shop_gun9, a row each).
 * An owned gun is selected and carried at once; one not owned is unlocked for coins
 * and carried. The gun being carried is taken off the rack: hidden and out of reach.
 */
class shop_gun final : public rack_item {
public:
    struct Params {
        int gun = 1;  // 1 to 9
    };
    /** Where a gun taken off the rack waits, out of the talk test's reach. */
    static constexpr double off_rack_y = -99;

    /** Called once: a closed dialog, and off the rack when it is the carried gun. */
    void on_create() override;
    /** Called every step: on or off the rack, then the pause freeze and the back key. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;

    const game::rack::Gun& gun() const;
    bool owned() const;

    double yset = 0;  // the placed y, where the gun stands while it is on the rack

protected:
    void refresh() override;
    void confirm() override;

private:
    void follow_carried_gun();
    void carry();
};
