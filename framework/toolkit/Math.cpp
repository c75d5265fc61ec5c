/*
 * Sums an arithmetic series in closed form, without a loop.
 */
#include "framework/toolkit/Toolkit.h"

namespace Parvell::Util {

double Toolkit::ArithmeticProgression(double start, double difference, int count) {
    // Start 1, difference 2, count 3 gives 1.5 * 6 = 9.
    return (count * 0.5) * ((count - 1) * difference + start + start);
}

}  // namespace Parvell::Util
