#pragma once
#include <string>

#include "engine/ads/AdListener.h"

namespace engine::ads {

// Why the video network could not start.
enum class VideoInitError { Unknown, InternalError, InvalidArgument, AdBlocked };
// Why an ad unit could not be loaded.
enum class VideoLoadError { Unknown, NotInitialized, InternalError, InvalidArgument, NoFill, Timeout };
// Why a loaded advert could not be shown.
enum class VideoShowError { NotInitialized, NotReady, PlayerError, InvalidArgument, NoConnection, AlreadyShowing, InternalError, Timeout };
// How a shown advert ended: skipped, watched to the end, or neither (the network could not tell).
enum class VideoShowCompletion { Skipped, Completed, Unknown };

const char* Name(VideoInitError error);
const char* Name(VideoLoadError error);
const char* Name(VideoShowError error);
const char* Name(VideoShowCompletion completion);

// Told once, after Initialize, whether the network started.
class IVideoAdsInitializationListener : public virtual AdListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(VideoInitError error, const std::string& message) = 0;
};

// Told whether a Load call filled its ad unit.
class IVideoAdsLoadListener : public virtual AdListener {
public:
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnitId, VideoLoadError error, const std::string& message) = 0;
};

// Told how a Show call went: start and click while it plays, then a failure or the completion.
class IVideoAdsShowListener : public virtual AdListener {
public:
    virtual void OnShowFailure(const std::string& adUnitId, VideoShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& adUnitId) = 0;
    virtual void OnShowClick(const std::string& adUnitId) = 0;
    virtual void OnShowComplete(const std::string& adUnitId, VideoShowCompletion completion) = 0;
};

}  // namespace engine::ads
