#pragma once
#include <cstdint>

namespace Parvell::UI {

// The view layers of the main screen.
enum class UIViewType : std::int32_t { Main = 0, Album = 1, Modal = 2, MiniGame = 3 };

// The modals of the modal layer.
enum class UIModalType : std::int32_t {
    Option = 0,
    Picture = 1,
    Shop = 2,
    Profile = 3,
    MiniGameSelect = 4,
    MiniGameResult = 5,
    Purchase = 6,
    GachaResult = 7,
};

}  // namespace Parvell::UI
