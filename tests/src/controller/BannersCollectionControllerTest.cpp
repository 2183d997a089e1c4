/*
 * Runs the banner collection update against the fixture's scripted service and checks the visible
 * list, the cached pictures, the store file and the requests made. A launch asks for the
 * collection, fetches the pictures it names and stores the result, and the next launch decides
 * from the stored stamps what to fetch again. Tests change the service's document or its answer
 * modes, call relaunch() and then launch(), and compare with the state before. Storage survives
 * relaunch(), so a test that needs an empty start has to delete the stored files itself.
 */
#include <gtest/gtest.h>
#include "controller/BannersCollectionController.h"
#include "controller/MoreAppsController.h"
#include "controller/WebServiceController.h"
#include "Mosberin.h"
#include "PromotionFixture.h"
#include "kar/utility/ServiceInput.h"
#include "runtime/io/FileSystem.h"
#include "runtime/io/UrlLoader.h"

namespace {

class BannersCollectionControllerTest : public PromotionFixture {
protected:
    // One launch's collection work, to its end.
    void launch() {
        // Both counters have to be zero together: the collection request can be finished while the
        // update that came out of it is still fetching pictures.
        MoreAppsController::init(Mosberin::defaultMoreAppsPath());
        waitUntil([] { return WebServiceController::instance().pending() == 0 &&
                              BannersCollectionController::instance().pendingUpdates() == 0; },
                  "the collection update");
    }
    std::vector<std::string> visible() const { return BannersCollectionController::instance().storage().visibleList; }
    // Counts over all requests since the service started, so tests compare it with an earlier
    // count.
    size_t pictureRequests() const {
        size_t n = 0;
        for (const auto& r : service.requests()) n += r["path"].get<std::string>().find("/pictures/") != std::string::npos;
        return n;
    }
    bool storeFileExists() const { return exists("persistent/BannersCollectionStorage.json"); }
    std::string collection() const { return service.read("bannercollection.xml"); }
    void setCollection(std::string text) const { service.write("bannercollection.xml", text); }
    // Changes the first match only. A text that is not found fails the test, so a case cannot run
    // unnoticed on an unedited document.
    static void replace(std::string& text, const std::string& from, const std::string& to) {
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
};

// The order of the elements in the service's document; the owl comes first there although its
// position is 3.
const std::vector<std::string> SERVICE_ORDER = {"owl-lantern", "otter-harbour", "hedgehog-garden"};

TEST_F(BannersCollectionControllerTest, FirstLaunchOfflineStoresNothingAndTheNextAppliesTheDefaultAgain) {
    useService(false);
    launch();
    EXPECT_TRUE(BannersCollectionController::instance().bannersArray().empty());
    EXPECT_FALSE(storeFileExists());
    EXPECT_TRUE(service.requests().empty());

    relaunch();
    // The offline launch left nothing stored, so the app still counts as not filled and the next
    // launch starts over.
    EXPECT_FALSE(BannersCollectionController::instance().isDefaultDataFiled());
    useService(true);
    launch();
    EXPECT_EQ(visible(), SERVICE_ORDER) << "document order, not position";
    auto records = BannersCollectionController::instance().bannersArray();
    ASSERT_EQ(records.size(), 3u);
    auto owl = BannersCollectionItem::parse(records[0]);
    EXPECT_EQ(owl.label, "Owl's Lantern");
    EXPECT_EQ(owl.priority, 3);
    EXPECT_EQ(owl.urlShema, "qv-OwlLantern-full-gp");
    EXPECT_EQ(owl.icon, (storage / "moreapps/icon_owl-lantern.png").string());
    EXPECT_EQ(owl.bigImage, (storage / "moreapps/banner_owl-lantern.png").string());
    // Comparing bytes with the service's own files shows that the right picture was cached, not
    // merely that some file exists.
    EXPECT_EQ(rt::FileSystem::readBytes(owl.icon), rt::FileSystem::readBytes((service.fixtures() / "pictures/owl-lantern_icon.png").string()));
    EXPECT_EQ(rt::FileSystem::readBytes(owl.bigImage), rt::FileSystem::readBytes((service.fixtures() / "pictures/owl-lantern_preview.png").string()))
        << "not the HD preview on a normal screen";
    // There were two launches but only one request, because the first had no service to ask.
    EXPECT_EQ(service.countPath("bannercollection/"), 1u);
    EXPECT_EQ(service.requests()[0]["query"]["schema"], "qv-Tandrel-full-gp");
}

TEST_F(BannersCollectionControllerTest, StampsDecideWhatIsCachedAgainAndTheOrder) {
    launch();
    ASSERT_EQ(visible(), SERVICE_ORDER);
    const size_t firstPictures = pictureRequests();
    // Three banners with an icon and a preview each.
    EXPECT_EQ(firstPictures, 6u);

    // Unchanged stamps: the service's new order and a dropped banner change nothing.
    std::string reordered = collection();
    // Cuts the owl's whole element, from its start to the start of the next banner. The text
    // without it is kept as "dropped" before the owl goes back in at the end, so the reordered
    // document reads otter, hedgehog, owl.
    auto owlStart = reordered.find("    <banner position=\"3\"");
    auto owlEnd = reordered.find("    <banner position=\"1\"");
    std::string owl = reordered.substr(owlStart, owlEnd - owlStart);
    reordered.erase(owlStart, owl.size());
    std::string dropped = reordered;
    replace(reordered, "  </bannercollection>", owl + "  </bannercollection>");
    setCollection(reordered);
    relaunch();
    EXPECT_TRUE(BannersCollectionController::instance().isDefaultDataFiled());
    launch();
    EXPECT_EQ(visible(), SERVICE_ORDER);
    setCollection(dropped);
    relaunch();
    launch();
    // Even a banner the service no longer lists stays visible while the stamps of the others are
    // unchanged.
    EXPECT_EQ(visible(), SERVICE_ORDER);
    EXPECT_EQ(pictureRequests(), firstPictures) << "unchanged stamps download nothing";

    // One changed stamp: only that banner is fetched, and the new order is taken.
    replace(reordered, "last_edited=\"20261115083000\"", "last_edited=\"20270102100000\"");
    // The otter's icon now points at the hedgehog's picture, so the cached bytes differ once the
    // banner is really fetched again.
    replace(reordered, "otter-harbour_icon.png", "hedgehog-garden_icon.png");
    setCollection(reordered);
    relaunch();
    launch();
    EXPECT_EQ(visible(), (std::vector<std::string>{"otter-harbour", "hedgehog-garden", "owl-lantern"}));
    // Only the icon's address changed, yet both pictures of the banner are requested: the stamp
    // covers the banner as a whole.
    EXPECT_EQ(pictureRequests(), firstPictures + 2);
    // The new picture replaces the old one under the banner's id, whatever the name of the file it
    // came from.
    EXPECT_EQ(rt::FileSystem::readBytes((storage / "moreapps/icon_otter-harbour.png").string()),
              rt::FileSystem::readBytes((service.fixtures() / "pictures/hedgehog-garden_icon.png").string()));
}

TEST_F(BannersCollectionControllerTest, HdScreensTakeTheHdPreview) {
    // Works on the parsed document alone, without a launch. The {base} marker is still in the
    // address at this stage.
    for (bool hd : {false, true}) {
        auto items = BannersCollectionItem::fromDocument(collection(), hd);
        ASSERT_TRUE(items && items->size() == 3u);
        EXPECT_EQ((*items)[1].bigImage, std::string("{base}pictures/otter-harbour_preview") + (hd ? "_HD" : "") + ".png");
    }
}

// Each hostile answer ends with nothing stored, nothing of it on disk and
// the loop still turning.
TEST_F(BannersCollectionControllerTest, HostileAnswersStoreNothing) {
    // "modes" changes how the service answers the paths it names, and "edit" changes the
    // collection text; a null edit leaves the text as it is.
    struct Case {
        const char* what;
        nlohmann::json modes;
        std::function<void(std::string&)> edit;
    };
    // The length of 33, 8 signature bytes and a 25-byte header chunk, has to be given: without it
    // the string would end at the first zero byte. The width and height bytes 0x4e20 are 20000.
    const std::string bigPng = [] {
        // A PNG header announcing 20000 x 20000 pixels.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0\0\0\0\0", 33);
        return png + std::string(100, '\0');
    }();
    service.write("pictures/huge.png", bigPng);
    service.write("pictures/text.png", "GIF89a not a png at all");
    // One bad picture or a missing preview keeps the whole collection from being stored, while a
    // bad id costs only its own banner.
    const std::vector<Case> cases = {
        {"a collection that fails", {{"bannercollection/", "fail"}}, nullptr},
        {"a garbage collection", {{"bannercollection/", "garbage"}}, nullptr},
        {"success false", {}, [](std::string& t) { replace(t, "success=\"true\"", "success=\"false\""); }},
        {"an id that is a path", {}, [](std::string& t) { replace(t, "id=\"owl-lantern\"", "id=\"../../escape\""); }},
        {"a truncated picture", {{"pictures/otter-harbour_icon", "truncate"}}, nullptr},
        {"a picture that fails", {{"pictures/hedgehog-garden_preview", "fail"}}, nullptr},
        {"an oversized picture", {}, [](std::string& t) { replace(t, "owl-lantern_icon.png", "huge.png"); }},
        {"another format under .png", {}, [](std::string& t) { replace(t, "owl-lantern_icon.png", "text.png"); }},
        {"a redirect to a file", {{"pictures/owl-lantern_icon", "redirect:file:///etc/passwd"}}, nullptr},
        {"a local picture outside the install folder", {},
         [](std::string& t) { replace(t, "{base}pictures/owl-lantern_icon.png", "/etc/passwd"); }},
        {"a banner without preview", {}, [](std::string& t) {
             replace(t, "<image>{base}pictures/owl-lantern_preview.png</image>", "");
         }},
    };
    // Every case edits a fresh copy of this text, so changes do not add up.
    const std::string original = collection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = original;
        if (c.edit) c.edit(text);
        // The one-id case keeps the other banners: skipping is per banner.
        setCollection(text);
        service.setModes(c.modes);
        relaunch();
        launch();
        const bool pathId = std::string(c.what) == "an id that is a path";
        if (pathId) {
            EXPECT_EQ(visible(), (std::vector<std::string>{"otter-harbour", "hedgehog-garden"}));
            EXPECT_FALSE(std::filesystem::exists(storage.parent_path() / "escape.png"));
            // This case did store two banners. Left in place, their unchanged stamps would keep
            // them visible in the next case, which expects an empty list.
            std::filesystem::remove_all(storage / "persistent");
            std::filesystem::remove_all(storage / "moreapps");
            continue;
        }
        EXPECT_TRUE(visible().empty());
        EXPECT_FALSE(storeFileExists());
        // Good pictures fetched before the failure may remain, so the folder need not be empty;
        // each file left in it must be one the app accepts.
        if (std::filesystem::exists(storage / "moreapps"))
            for (const auto& f : std::filesystem::directory_iterator(storage / "moreapps")) {
                auto bytes = rt::FileSystem::readBytes(f.path().string());
                EXPECT_TRUE(bytes && ServiceInput::isAcceptablePicture(std::string(bytes->begin(), bytes->end())))
                    << f.path() << " is no picture the app can draw";
            }
        // Removes the leftovers so that the next case is judged by its own files alone.
        std::filesystem::remove_all(storage / "moreapps");
    }
    // A slow answer leaves the loop turning on virtual time until it comes.
    setCollection(original);
    service.setModes({{"bannercollection/", "slow:1"}});
    relaunch();
    // Starts the work without launch(), which would wait for its end; the clock has to be moved
    // while the answer is still on its way.
    MoreAppsController::init(Mosberin::defaultMoreAppsPath());
    v.advance(5000);
    EXPECT_GE(v.nowMs(), 5000);
    waitUntil([] { return WebServiceController::instance().pending() == 0 &&
                          BannersCollectionController::instance().pendingUpdates() == 0; },
              "the slow collection");
    EXPECT_EQ(visible(), SERVICE_ORDER);
}

TEST_F(BannersCollectionControllerTest, WithoutAServiceAddressNothingLeavesTheApp) {
    useService(false);
    // The counter is static and includes requests of earlier tests, so only the difference
    // matters.
    const size_t before = rt::UrlLoader::requestsSent();
    launch();
    EXPECT_EQ(rt::UrlLoader::requestsSent(), before);
    EXPECT_TRUE(service.requests().empty());
    // Not even a picture of a collection on the web (a deployer's default file could name one).
    EXPECT_TRUE(BannersCollectionController::instance().update(collection())) << "a collection document";
    // The update was accepted as a document, but its pictures are dealt with afterwards; the
    // checks below hold only once that work is over.
    waitUntil([] { return BannersCollectionController::instance().pendingUpdates() == 0; }, "the update");
    EXPECT_EQ(rt::UrlLoader::requestsSent(), before);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(visible().empty());
}

} // namespace
