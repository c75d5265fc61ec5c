#pragma once

namespace engine {

// Frame time of the running engine. Scaled time follows the time scale; unscaled does not.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTime();
    static int FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
