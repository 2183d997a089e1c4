#pragma once

// The ids of the banners the maker's web service can replace.
struct BannerEnum {
    static constexpr const char* MAIN_PAGE = "coverBannerWrenlo";
    static constexpr const char* LAST_PAGE = "lastBannerWrenlo";
};
