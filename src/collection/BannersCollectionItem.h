#pragma once
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

// One of the maker's other apps, as the more-apps popup shows it. icon and
// bigImage are the service's picture addresses until cached, then the
// cached files' paths.
class BannersCollectionItem {
public:
    std::string id;
    std::string lastEdited;
    std::string icon;
    std::string iconLink;
    std::string bigImage;
    int priority = 0;
    std::string label;
    std::string urlShema;

    // From a plain record (the persistent store's form); missing fields stay empty.
    static BannersCollectionItem parse(const nlohmann::json& record);
    nlohmann::json toRecord() const;

    // The banners of a collection document in document order, or nullopt
    // when the document is not one (not well-formed, success not "true", no
    // bannercollection). hd picks image_HD for the preview.
    static std::optional<std::vector<BannersCollectionItem>> fromDocument(const std::string& text, bool hd);
};
