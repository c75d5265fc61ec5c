#include "framework/toolkit/Toolkit.h"

namespace Parvell::Util {

bool Toolkit::RateSimulation(float rate, float min, float max) {
    // A NaN rate compares false and never succeeds.
    return engine::Random::Range(min, max) <= rate;
}

}  // namespace Parvell::Util
