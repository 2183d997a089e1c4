#pragma once
#include <algorithm>
#include "runtime/ui/UIComponent.h"

// The card of a popup over the whole application: a share of the
// application's height high in the proportions of its design, narrower
// where the application is narrow, and centred.
class PopupCard {
public:
    // Sizes and places the card; returns the scale from design units to the card's.
    static double fit(rt::UIComponent& card, double width, double height, double designWidth, double designHeight,
                      double heightShare) {
        const double cardHeight = std::min(height * heightShare, width * designHeight / designWidth);
        const double k = cardHeight / designHeight;
        card.setWidth(designWidth * k);
        card.setHeight(cardHeight);
        card.setPosition((width - designWidth * k) / 2, (height - cardHeight) / 2);
        return k;
    }
};
