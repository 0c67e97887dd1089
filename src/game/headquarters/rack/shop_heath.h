#pragma once
#include <string>

#include "game/headquarters/rack/rack_item.h"

/**
 * What the headquarters' two upgrade stands share: the message tells the value now
 * and after the upgrade, the row its price, read from the stored level; at the top
 * the row only closes.
 */
class upgrade_stand : public rack_item {
public:
    void fields(eng::FieldVisitor& v) override;

    double price = 0;  // coins for the next upgrade

protected:
    void refresh() override;
    void confirm() override;
    /** The stored level, whether it is past the last step, and that step's price. */
    virtual double level() const = 0;
    virtual bool at_top() const = 0;
    virtual int price_at() const = 0;
    /** Raises the build by one step and stores it; the payment and the save are the caller's. */
    virtual void upgrade() = 0;
};

/** The health stand: one more heart, up to five. */
class shop_heath final : public upgrade_stand {
public:
    /** Called once: a closed dialog beside the rack. */
    void on_create() override;

protected:
    std::string current_message() const override;
    double level() const override;
    bool at_top() const override;
    int price_at() const override;
    void upgrade() override;
};

/** The bomb stand: 30 more bomb damage, up to 90. */
class shop_heath1 final : public upgrade_stand {
public:
    /** Called once: a closed dialog beside the rack. */
    void on_create() override;

protected:
    std::string current_message() const override;
    double level() const override;
    bool at_top() const override;
    int price_at() const override;
    void upgrade() override;
};
