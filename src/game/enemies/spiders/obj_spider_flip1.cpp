/*
 * Gives the knocked-out spider its rules and box, and hands its facing back to the walking spider
 * when it gets up.
 */
#include "game/enemies/spiders/obj_spider_flip1.h"

#include "game/enemies/spiders/obj_spider_run.h"
#include "game/enemies/spiders/obj_spride_explo.h"

const game::EnemyRules& obj_spider_flip1::rules() const {
    using game::Stage;
    static const game::EnemyRules r{
        .order = {Stage::bomb, Stage::pause, Stage::death, Stage::water},
        .knock_up = 1500,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = game::spider_remains(-1),
        .other_form = game::kind_of<obj_spider_run>};
    return r;
}

game::BodyShape obj_spider_flip1::body_shape() const {
    return game::BodyShape{.width = 14, .height = 6, .mass = 7, .friction = 0.8};
}

// The cast relies on other_form naming obj_spider_run. The facing of 1 or -1 serves as the walking
// speed too, and the alarm of 1 replaces the 50-step lock set at creation.
void obj_spider_flip1::carry_back(Enemy& live) {
    auto& spider = static_cast<obj_spider_run&>(live);
    spider.image_xscale = image_xscale;
    spider.speed = image_xscale;
    // Free to leap from its next step.
    spider.alarm[obj_spider_run::leap_lock] = 1;
}
