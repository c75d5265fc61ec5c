#pragma once
#include "engine/base/Ref.h"

namespace engine::ui {

class Element;

// A weak handle to an element (the engine's one weak handle): reads as none once the element is
// destroyed. Views keep these instead of raw pointers.
template <class T = Element>
using ElementRef = engine::Ref<T>;

}  // namespace engine::ui
