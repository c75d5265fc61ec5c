#pragma once

namespace Parvell::Core::Ads {

// Where an advert service stands; it is ready to show exactly when Loaded.
enum class AdState : int {
    None = 0,
    Loading = 1,
    Loaded = 2,
    Showing = 3,
    Failed = 4,
};

}  // namespace Parvell::Core::Ads
