#pragma once

namespace eng {

/** The system personality: which platform paths the game takes. */
enum class System { windows, android, ios };

}  // namespace eng
