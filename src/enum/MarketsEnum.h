#pragma once

// Codes of the app stores the code base knows. UNKNOWN shares GOOGLE's code,
// so a choice by market takes the Google Play branch for it.
class MarketsEnum {
public:
    static constexpr const char* NOOK = "nookstore";
    static constexpr const char* SAMSUNG = "samsapps";
    static constexpr const char* AMAZON = "amazonstore";
    static constexpr const char* GOOGLE = "gp";
    static constexpr const char* APPLE = "appstore";
    static constexpr const char* UNKNOWN = "gp";
};
