#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>
#include "runtime/core/SharedInstance.h"

// The reader's settings across launches, in "Config.xml" in the storage
// folder. The values live with their owners (voice, slower reading and
// highlight: TextController, music: SoundController, remembered login:
// Config, achievements: AchievementController, where a reading was left:
// BookmarkController); this store pushes the saved values into them at
// start-up and collects them whenever it writes the file. It keeps the two
// banner entries and the document last read or written. Elements it does
// not know (from a later version) are written back as they were read, so
// going back a version and forth loses nothing.
//
// Faults it mends: every write is an atomic replace, so a crash or a full
// disk leaves the previous file whole (a failed write is said on standard
// error and the app goes on with the values in memory). A file that was
// read and is not a well-formed settings document (strict XML whose root is
// "Settings") is renamed "Config.xml.damaged-N" (the newest DAMAGED_KEPT
// such copies are kept) and a fresh file is written from the defaults. A
// file that cannot be read (a permission or I/O error) may well be healthy:
// it is left alone for the whole run, saves included, and the defaults are
// used until the next start. After any fallback every achievement id has
// its entry, as after reading a file.
class SettingController {
public:
    static constexpr const char* FILE_NAME = "Config.xml";
    static constexpr const char* DAMAGED_SUFFIX = ".damaged-";
    static constexpr int DAMAGED_KEPT = 3;
    static constexpr const char* DEFAULT_COVER_BANNER_IMAGE = "assets/images/coverPage/default_banner_cover.png";
    static constexpr const char* DEFAULT_BACK_BANNER_IMAGE = "assets/images/coverPage/default_banner_back.png";

    static SettingController& instance() { return rt::SharedInstance<SettingController>::get(); }

    // The store link written into both banner entries (a deployment setting).
    static std::string DEFAULT_BANNER_LINK();
    static std::string filePath();

    // Once at start-up: starts Facebook, reads the file (creating it first
    // when missing) and applies it.
    void loadConfigXML();
    // Writes the whole file from the owners' current values. False when the
    // file could not be written (the old one is then unchanged).
    bool saveConfigXML();
    bool updateConfigCoverBannerImage(const std::string& path);
    bool updateConfiBackBannerImage(const std::string& path);
    std::string coverBannerImage() const;
    std::string backBannerImage() const;

    bool isViewDeactivated() const { return m_isViewDeactivated; }
    void setIsViewDeactivated(bool value) { m_isViewDeactivated = value; }

    // The document last read or written; null before loadConfigXML.
    const pugi::xml_document* document() const { return m_document.get(); }

private:
    friend class rt::SharedInstance<SettingController>;
    SettingController() = default;

    void apply(const pugi::xml_document& doc);
    std::unique_ptr<pugi::xml_document> documentFromOwners() const;
    void useDefaults(bool writeFile);
    bool writeDocument(const pugi::xml_document& doc);
    bool updateBannerImage(const char* banner, const std::string& path);
    std::string bannerImage(const char* banner) const;

    std::unique_ptr<pugi::xml_document> m_document;
    bool m_isViewDeactivated = false;
    // Set when the file exists but could not be read at start-up.
    bool m_leaveFileAlone = false;
};
