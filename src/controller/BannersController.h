#pragma once
#include <string>

class Banner;

// The banner request of the maker's web service and the store links by
// market: a banner's fallback link and this app's rate-and-review link. The
// package id, the numeric store ids and the Nook address are deployment
// settings.
class BannersController {
public:
    // The rate-and-review link for the build's market: the market's own
    // address where something on the device takes its scheme, else the
    // store's web page (a desktop has no store app).
    static std::string getRateAndReviewTarget();
    // The market's own address for any market code; empty for a market the table lacks.
    static std::string rateAndReviewTargetFor(const std::string& market);
    // The fallback link of a banner: the maker's fixed other app in the
    // Apple store (the one such link the settings hold); empty elsewhere.
    static std::string bannerFallbackTargetFor(const std::string& market);
    // Asks the service for the banner's current picture and link.
    static void getBanner(Banner& target);
    static std::string bannerRequest(const std::string& bannerId);
    // The store's web page of this app: the app's web page (STORE_PAGE_URL)
    // when set, else made from the store ids; empty for a market the table lacks.
    static std::string storeWebAddressFor(const std::string& market);
};
