#pragma once

namespace eng {
class Instance;
}

namespace game {

/** How far the beam searches for ground under the ufo, px; with none it is this long. */
inline constexpr double ufo_beam_reach = 160;
inline constexpr double ufo_beam_piece = 16;  // px a beam piece covers

/**
 * The length of the beam under a ufo at (x, y), in pieces of 16 px (fractional): to the
 * nearest ground below within reach, ufo_beam_reach / 16 with none, 0 when ground lies at or
 * within 2 px of its origin. A spring pad ends the search where it stands, and so does
 * any piece of ground whose box rises past the search, which no shorter search could avoid.
 */
double ufo_beam_length(const eng::Instance& ufo);

}  // namespace game
