#pragma once
// The real game entered straight into the shop room, with a save store of the
// test's choosing, and the pointer moves that drive its buttons.
#include <string>
#include <vector>

#include "support/menu_room.h"

namespace shop_test {

using Map = test::StoreMap;
using test::read_store;

struct Shop : test::MenuRoom {
    using T = eng::InputEvent::Type;

    explicit Shop(const Map& store = {}, eng::System sys = eng::System::windows, int dw = 1920,
                  int dh = 1080, const std::string& room = "shop")
        : MenuRoom(store, sys, dw, dh, room) {}

    static std::pair<double, double> middle(const eng::Instance& i) {
        eng::Box b = i.bbox();
        return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }
    void hover_on(const eng::Instance& i) {
        auto [x, y] = middle(i);
        hover(x, y);
    }
    /** Analytics events sent, by name. */
    std::vector<std::string> analytics() {
        std::vector<std::string> out;
        for (const auto& c : tg->service_calls())
            if (c.service == "analytics" && !c.args.empty()) out.push_back(c.args[0]);
        return out;
    }
    /** What was drawn on the GUI layer in the last frame only. */
    std::vector<plat::NullRenderer::Call> gui_calls_of_next_frame() {
        tg.renderer().clear_calls();
        tg.step();
        std::vector<plat::NullRenderer::Call> out;
        for (const auto& c : tg.renderer().calls())
            if (c.layer == eng::Layer::gui) out.push_back(c);
        return out;
    }
};

}  // namespace shop_test
