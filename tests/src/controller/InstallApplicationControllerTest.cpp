#include <gtest/gtest.h>
#include "controller/InstallApplicationController.h"
#include "controller/WebServiceController.h"
#include "PromotionFixture.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/io/XmlText.h"

namespace {

class InstallApplicationControllerTest : public PromotionFixture {
protected:
    void SetUp() override {
        PromotionFixture::SetUp();
        native.answer("isOpenUDIDInitialized", true);
        native.answer("getOpenUDID", std::string("3f2a9c-install-id"));
        native.answer("isSchemaPresent", true);
    }
    void settle() {
        waitUntil([] { return WebServiceController::instance().pending() == 0; }, "the report's requests");
    }
    std::vector<nlohmann::json> posts() const {
        std::vector<nlohmann::json> out;
        for (const auto& r : service.requests())
            if (r["method"] == "POST") out.push_back(r);
        return out;
    }
    std::vector<std::string> postedSchemas(size_t index) const {
        auto doc = rt::XmlText::parse(posts().at(index)["form"]["list"].get<std::string>());
        std::vector<std::string> out;
        if (!doc) return out;
        for (auto s : doc->child("root").child("installed_schemas").children("schema")) out.push_back(s.text().get());
        return out;
    }
};

TEST_F(InstallApplicationControllerTest, TheReportListsWhatIsInstalledInTheAnswersOrder) {
    service.write("available_schemas.xml", "<root success=\"true\"><available><schema>qv-OwlLantern-full-gp</schema>"
                                           "<schema>qv-OwlLantern-full-gp</schema><schema>javascript</schema>"
                                           "<schema>qv-Otter</schema></available>"
                                           "<available><schema>qv-Second</schema></available></root>");
    InstallApplicationController::instance().sendInstalledApps();
    settle();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0]["path"], "/app/api/installed_apps/");
    EXPECT_EQ(postedSchemas(0), (std::vector<std::string>{"qv-OwlLantern-full-gp", "qv-OwlLantern-full-gp", "qv-Otter"}))
        << "twice when listed twice; a script scheme is never asked about; only the first list";
    auto doc = rt::XmlText::parse(posts()[0]["form"]["list"].get<std::string>());
    ASSERT_TRUE(doc);
    EXPECT_STREQ(doc->child("root").child("deviceid").text().get(), "3f2a9c-install-id");
    EXPECT_STREQ(doc->child("root").child("current_schema").text().get(), "qv-Tandrel-full-gp");
    EXPECT_EQ(native.count("isSchemaPresent"), 3u);
    EXPECT_EQ(service.requests()[0]["query"]["market"], "gp");

    // Nothing installed: the report still goes, with an empty list.
    native.answer("isSchemaPresent", false);
    InstallApplicationController::instance().sendInstalledApps();
    settle();
    ASSERT_EQ(posts().size(), 2u);
    EXPECT_TRUE(postedSchemas(1).empty());
    EXPECT_TRUE(rt::XmlText::parse(posts()[1]["form"]["list"].get<std::string>())->child("root").child("installed_schemas"));
}

TEST_F(InstallApplicationControllerTest, ThePostWaitsForTheIdentifierAndAFailedPostIsRetriedAMinuteLater) {
    native.answer("isOpenUDIDInitialized", false);
    InstallApplicationController::instance().sendInstalledApps();
    settle();
    v.advance(5000);
    EXPECT_TRUE(posts().empty()) << "nothing before the identifier";
    native.answer("isOpenUDIDInitialized", true);
    v.advance(1000);
    settle();
    EXPECT_EQ(posts().size(), 1u) << "within a second of the identifier";

    service.setModes({{"installed_apps/", "fail"}});
    InstallApplicationController::instance().sendInstalledApps();
    settle();
    ASSERT_EQ(posts().size(), 2u);
    service.setModes({});
    v.advance(59000);
    settle();
    EXPECT_EQ(posts().size(), 2u);
    v.advance(1000);
    settle();
    EXPECT_EQ(posts().size(), 3u) << "the whole report again after 60 s";
    EXPECT_EQ(service.countPath("available_schemas/"), 3u);
}

TEST_F(InstallApplicationControllerTest, AFailedOrUnsuccessfulSchemeRequestEndsTheReport) {
    for (nlohmann::json modes : {nlohmann::json{{"available_schemas/", "fail"}}, nlohmann::json{{"available_schemas/", "garbage"}}}) {
        service.setModes(modes);
        InstallApplicationController::instance().sendInstalledApps();
        settle();
        EXPECT_TRUE(InstallApplicationController::instance().reportEnded());
    }
    v.advance(120000);
    EXPECT_TRUE(posts().empty());

    // And without an address, nothing at all is asked or sent.
    useService(false);
    const size_t before = rt::UrlLoader::requestsSent();
    InstallApplicationController::instance().sendInstalledApps();
    v.advance(120000);
    EXPECT_EQ(rt::UrlLoader::requestsSent(), before);
    EXPECT_TRUE(InstallApplicationController::instance().reportEnded());
    EXPECT_EQ(native.count("getOpenUDID"), 0u);
}

} // namespace
