#pragma once

// Native function names of the Flurry facet of the device extension.
class FlurryNativeMethods {
public:
    static constexpr const char* START_SESSION = "flurry_startSession";
    static constexpr const char* END_SESSION = "flurry_endSession";
    static constexpr const char* LOG_EVENT = "flurry_logEvent";
};
