#pragma once

namespace Parvell::Core::Ads {

// The advert networks a build can enable, in its order of preference.
enum class AdType : int {
    VideoNetwork = 0,  // VideoAdService
    OtherNetwork = 1,  // has no service
    Mediation = 2,     // MediationAdService
    Dummy = 3,         // DummyAdService
};

}  // namespace Parvell::Core::Ads
