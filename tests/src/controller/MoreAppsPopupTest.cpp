#include <gtest/gtest.h>
#include "collection/BannersCollectionItem.h"
#include "popup/MoreAppsPopup.h"
#include "PromotionFixture.h"

namespace {

using MoreAppsPopupTest = PromotionFixture;

// An installed app starts by its scheme; else its store page opens; nothing
// the service sends may name a file, a script or another program's scheme.
TEST_F(MoreAppsPopupTest, AnAppOpensByItsSchemeWhenInstalledElseByItsStoreLink) {
    struct Case {
        const char* scheme;
        const char* link;
        bool installed;
        const char* opened;
    };
    const std::vector<Case> cases = {
        {"qv-OwlLantern-full-gp", "market://details?id=com.quilvane.owllantern", true, "qv-OwlLantern-full-gp://"},
        {"qv-OwlLantern-full-gp", "market://details?id=com.quilvane.owllantern", false,
         "market://details?id=com.quilvane.owllantern"},
        {"javascript", "https://example.org/owl", true, "https://example.org/owl"},
        {"file", "market://details?id=x", true, "market://details?id=x"},
        {"qv owl", "market://details?id=x", true, "market://details?id=x"},
        {"qv-Owl", "file:///etc/passwd", false, ""},
        {"qv-Owl", "javascript:alert(1)", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + c.link);
        native.answer("isSchemaPresent", c.installed);
        BannersCollectionItem item;
        item.urlShema = c.scheme;
        item.iconLink = c.link;
        EXPECT_EQ(MoreAppsPopup::addressFor(item), c.opened);
    }
}

} // namespace
