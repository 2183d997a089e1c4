#pragma once
#include <string>

// The start-up banner as the web service last described it.
struct PreloadingBanner {
    std::string banner;     // the picture's address
    std::string bannerLink; // where a tap leads
    std::string timeCreate; // its edit stamp
};
