#pragma once
#include <string>

// The store links by market. Here: the rate-and-review link of this app,
// which the last page opens; the promotional banners come with the
// cross-promotion. The package id, the numeric store id and the Nook
// address are deployment settings.
class BannersController {
public:
    // The rate-and-review link for the build's market.
    static std::string getRateAndReviewTarget();
    // The same for any market code; empty for a market the table lacks.
    static std::string rateAndReviewTargetFor(const std::string& market);
};
