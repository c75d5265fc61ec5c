#include "framework/toolkit/Toolkit.h"

namespace Parvell::Util {
namespace {
// One counter serves every caller, so routine, timer and tween keys never repeat within a run.
// Wraps like a plain 32-bit counter instead of overflowing into undefined behaviour.
unsigned g_nextKey = 0;
}  // namespace

int Toolkit::CreateKey() { return static_cast<int>(g_nextKey++); }

}  // namespace Parvell::Util
