/*
 * Loads the settings file into the controllers that own the values, and rebuilds it from them on
 * saving. loadConfigXML() ends in apply(), fed either by the file's document or by one from
 * useDefaults(). Saving goes the other way: documentFromOwners() collects the values into a new
 * document and writeDocument() stores it. m_document links the two directions, since the banner
 * images and the elements of unknown names are carried over from it. m_leaveFileAlone, set while
 * loading, blocks every later write.
 */
#include "controller/SettingController.h"
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include "Config.h"
#include "DeploymentSettings.h"
#include "controller/AchievementController.h"
#include "controller/BookmarkController.h"
#include "controller/FaceBookController.h"
#include "controller/OurVoiceController.h"
#include "controller/SoundController.h"
#include "kar/controllers/TextController.h"
#include "runtime/core/Log.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/FileSystem.h"
#include "runtime/io/XmlText.h"

namespace {

void fault(const std::string& message) { rt::Log::instance().warn("settings: " + message); }

// The first element of that name anywhere in the document; any text other
// than "true" (in any letter case) reads as false, a missing element as
// `missing` (false for the first settings, the default for later ones, so
// an older file reads as that version's defaults).
bool flag(const pugi::xml_document& doc, const char* name, bool missing = false) {
    pugi::xml_node node = doc.find_node([name](pugi::xml_node n) {
        return n.type() == pugi::node_element && std::string(n.name()) == name;
    });
    // Only an absent element takes the default; one that is present but empty reads as false.
    if (!node) return missing;
    std::string text = rt::XmlText::trimmedText(node);
    // The unsigned char parameter matters: tolower() is undefined for most negative values, which
    // bytes above 127 become where plain char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

// Writes the same two words that flag() tells apart.
void appendFlag(pugi::xml_node root, const char* name, bool value) {
    root.append_child(name).text().set(value ? "true" : "false");
}

} // namespace

std::string SettingController::DEFAULT_BANNER_LINK() {
    return DeploymentSettings::instance().get(DeploymentSettings::DEFAULT_BANNER_LINK);
}

std::string SettingController::filePath() {
    return (rt::AppFolders::instance().storageFolder() / FILE_NAME).string();
}

// Each way out leaves the owners set and m_document filled, so later saves have banner entries to
// carry over.
void SettingController::loadConfigXML() {
    FaceBookController::instance().initFB();
    // Cleared before the save below, which writeDocument() would otherwise refuse.
    m_leaveFileAlone = false;
    const std::string path = filePath();
    // A missing file is written from the owners' starting values and then read back, so a first
    // start takes the same path as later ones.
    if (!rt::FileSystem::exists(path)) saveConfigXML();

    auto text = rt::FileSystem::readText(path);
    if (!text) {
        // Still missing means that the save failed, not that an existing file is unreadable, so
        // m_leaveFileAlone stays false.
        if (!rt::FileSystem::exists(path)) {
            useDefaults(false); // could not be created: the next save tries again
            return;
        }
        fault(path + " cannot be read; the defaults are used for this run and the file is left as it is");
        m_leaveFileAlone = true;
        useDefaults(false);
        return;
    }
    std::string why;
    auto parsed = rt::XmlText::parse(*text, &why);
    // Well-formed XML with another root is treated like damaged text.
    if (parsed && std::string(parsed->document_element().name()) != "Settings") {
        parsed.reset();
        why = "its root is not Settings";
    }
    if (parsed) {
        apply(*parsed);
        // Kept whole, because documentFromOwners() takes the banner images and the unknown
        // elements from it.
        m_document = std::move(parsed);
        return;
    }
    const std::string aside = rt::FileSystem::moveAside(path, DAMAGED_SUFFIX, DAMAGED_KEPT);
    if (aside.empty()) {
        // Rewriting would destroy the only copy.
        fault(path + " is not a well-formed settings document (" + why +
              ") and cannot be moved aside; the defaults are used for this run and the file is left as it is");
        m_leaveFileAlone = true;
        useDefaults(false);
        return;
    }
    fault(path + " is not a well-formed settings document (" + why + "); it is kept as " + aside +
          " and the defaults are used");
    // The damaged file has been renamed by now, so this write can't destroy it.
    useDefaults(true);
}

void SettingController::useDefaults(bool writeFile) {
    // Dropped first: without a document, documentFromOwners() takes the default banner images and
    // carries no old elements over.
    m_document.reset();
    auto defaults = documentFromOwners();
    // Applying gives every achievement its entry, as reading a file does.
    apply(*defaults);
    m_document = std::move(defaults);
    if (writeFile) writeDocument(*m_document);
}

void SettingController::apply(const pugi::xml_document& doc) {
    TextController::instance().setUseMaleVoice(flag(doc, "MaleVoice"));
    TextController::instance().setUseSlowNarration(flag(doc, "SlowNarration"));
    // The one flag that is on when its element is missing.
    TextController::instance().setIsHighlightEnabled(flag(doc, "HighlightWords", true));
    OurVoiceController::instance().setIsOurVoiceChosen(flag(doc, "OurVoice"));
    SoundController::instance().setIsMusicEnabled(flag(doc, "MusicEnabled"));
    Config::instance().setIsRememberFacebookLogin(flag(doc, "RememberFaceBookLogin"));
    std::vector<pugi::xml_node> sections;
    // Only sections directly under the root count, unlike the flags, which are found at any depth.
    // Without a section the empty list is still passed on.
    for (pugi::xml_node n : doc.document_element().children("Achievements")) sections.push_back(n);
    AchievementController::instance().parseAchiviementsXML(sections);
    BookmarkController::instance().parseBookmarkXML(doc);
}

// Reads m_document while building its successor, so the old document must stay alive until this
// returns. saveConfigXML() keeps to that by assigning the finished result.
std::unique_ptr<pugi::xml_document> SettingController::documentFromOwners() const {
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = doc->append_child("Settings");
    appendFlag(root, "MaleVoice", TextController::instance().useMaleVoice());
    appendFlag(root, "MusicEnabled", SoundController::instance().isMusicEnabled());
    appendFlag(root, "RememberFaceBookLogin", Config::instance().isRememberFacebookLogin());
    appendFlag(root, "SlowNarration", TextController::instance().useSlowNarration());
    appendFlag(root, "HighlightWords", TextController::instance().isHighlightEnabled());
    appendFlag(root, "OurVoice", OurVoiceController::instance().isOurVoiceChosen());
    pugi::xml_node banners = root.append_child("banners");
    // The link comes from the deployment setting on every rebuild, so one in the old file isn't
    // carried over; the images are.
    const std::string link = DEFAULT_BANNER_LINK();
    const std::string cover = m_document ? coverBannerImage() : DEFAULT_COVER_BANNER_IMAGE;
    const std::string back = m_document ? backBannerImage() : DEFAULT_BACK_BANNER_IMAGE;
    for (auto [name, img] : {std::pair{"cover", &cover}, std::pair{"last", &back}}) {
        pugi::xml_node banner = banners.append_child(name);
        banner.append_child("img").text().set(img->c_str());
        banner.append_child("link").text().set(link.c_str());
    }
    BookmarkController::instance().appendBookmarkXML(root);
    // What a later version wrote stays, before the achievements, which come last.
    if (m_document) {
        // Known are the names written above, looked up before any copy, so
        // every element of an unknown name stays, in order.
        std::set<std::string> known{"banners", "Achievements"};
        // "Achievements" has to be listed by hand above, because it is appended last and isn't
        // among the root's children yet.
        for (pugi::xml_node n : root.children()) known.insert(n.name());
        for (pugi::xml_node n : m_document->document_element().children())
            if (n.type() == pugi::node_element && !known.count(n.name())) root.append_copy(n);
    }
    // append_copy() copies the whole subtree, so this local document may go when the function
    // ends.
    pugi::xml_document achievements = AchievementController::instance().createAchiviementsXML();
    root.append_copy(achievements.document_element());
    return doc;
}

// The new document stays in m_document even when the write fails, so the next save still finds the
// banner images and unknown elements.
bool SettingController::saveConfigXML() {
    m_document = documentFromOwners();
    return writeDocument(*m_document);
}

bool SettingController::writeDocument(const pugi::xml_document& doc) {
    const std::string path = filePath();
    // Both full saves and banner updates pass through here, so this one check covers them all.
    if (m_leaveFileAlone) {
        rt::Log::instance().warnOnce("settings-left-alone", "settings: " + path +
                                                                 " could not be read at start-up and is left as it "
                                                                 "is; changes hold for this run only");
        return false;
    }
    // Formatted in memory first, so that writeText() gets the finished text in one piece.
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    if (rt::FileSystem::writeText(path, out.str())) return true;
    fault("cannot write " + path +
          (rt::FileSystem::exists(path) ? "; the previous file is kept"
                                        : "; no settings file is stored, the settings hold for this run only"));
    return false;
}

std::string SettingController::bannerImage(const char* banner) const {
    if (!m_document) return {};
    // In pugixml, child() on a null node gives another null node, so a missing level needs no
    // check of its own.
    return rt::XmlText::trimmedText(m_document->child("Settings").child("banners").child(banner).child("img"));
}

std::string SettingController::coverBannerImage() const { return bannerImage("cover"); }
std::string SettingController::backBannerImage() const { return bannerImage("last"); }

// Changes one image in the document at hand and writes that document without asking the owners: a
// switch flipped since the last load or save reaches the file with the next saveConfigXML().
bool SettingController::updateBannerImage(const char* banner, const std::string& path) {
    // The result is ignored because only the document is needed here, and it exists even after a
    // failed write.
    if (!m_document) saveConfigXML();
    pugi::xml_node root = m_document->child("Settings");
    if (!root) root = m_document->prepend_child("Settings");
    // Missing levels are added on the way down, so a file without banner entries gains them with
    // its first update.
    pugi::xml_node banners = root.child("banners") ? root.child("banners") : root.append_child("banners");
    pugi::xml_node node = banners.child(banner) ? banners.child(banner) : banners.append_child(banner);
    // Prepended, so that img comes before link, as in documentFromOwners().
    pugi::xml_node img = node.child("img") ? node.child("img") : node.prepend_child("img");
    img.text().set(path.c_str());
    return writeDocument(*m_document);
}

bool SettingController::updateConfigCoverBannerImage(const std::string& path) { return updateBannerImage("cover", path); }
bool SettingController::updateConfiBackBannerImage(const std::string& path) { return updateBannerImage("last", path); }
