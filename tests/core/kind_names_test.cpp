// Kind names the code holds as text are registered kinds or kinds still to come.
#include <gtest/gtest.h>

#include "engine/core/instance.h"
#include "game/game_setup.h"
#include "game/kind_check.h"

namespace {

// Builds small registries by hand and runs the kind-name check over them, then over the game's
// real registry. Each case registers some names, hands over the names in use and the to-come list,
// and compares the returned problem texts word for word. An empty list of problems means a pass.
struct stand_in : eng::Instance {};
struct other_stand_in : eng::Instance {};

// Registers everything the game has, then checks both directions: names in use raise no problem,
// and no kind on the to-come list can be found yet.
TEST(KindNames, TheGameRegistryPassesItsOwnCheck) {
    eng::Registry r;
    ASSERT_NO_THROW(game::hooks().register_kinds(r));
    auto names = game::kind_names_in_code(r);
    EXPECT_EQ(game::kind_name_problems(r, names, game::to_come::all), std::vector<std::string>{});
    for (const game::to_come::Kind& k : game::to_come::all)
        EXPECT_EQ(game::to_come::find(r, k), nullptr) << k.name;
}

TEST(KindNames, ProblemsNameTheKind) {
    constexpr game::to_come::Kind coming{"obj_coming"};
    const game::to_come::Kind to_come[] = {coming};
    struct Case {
        const char* what;
        std::vector<std::string_view> used;
        bool register_coming;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"registered and to-come names are fine", {"obj_here", "obj_coming"}, false, {}},
        {"a misspelt name is caught",
         {"obj_hre"},
         false,
         {"kind obj_hre is used but not registered"}},
        {"a kind that arrived must leave the list",
         {"obj_coming"},
         true,
         {"kind obj_coming is registered now: look it up by its type and take it off the "
          "to-come list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Registry r;
        r.add<stand_in>("obj_here");
        // Has a class of its own, so the two registered names never share a type.
        if (c.register_coming) r.add<other_stand_in>("obj_coming");
        EXPECT_EQ(game::kind_name_problems(r, c.used, to_come), c.problems);
    }
}

TEST(KindNames, TheRegistryRefusesToBuildWithAWrongName) {
    // a registry that lacks the kinds the start-up names
    eng::Registry r;
    // One unrelated kind is registered, so the registry is not empty and the throw comes from the
    // names it lacks.
    r.add<stand_in>("obj_here");
    EXPECT_THROW(game::check_kind_names(r), std::logic_error);
}

}  // namespace
