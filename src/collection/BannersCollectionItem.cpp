/*
 * Converts a banner between three forms: the item itself, a JSON record for the persistent store,
 * and a banner element in the service's XML collection. Reading is lenient for single fields,
 * which fall back to empty text or 0, but strict for the collection as a whole, which is refused
 * if its frame is wrong. parse and toRecord use the same eight keys, so a record written by one
 * can be read by the other.
 */
#include "collection/BannersCollectionItem.h"
#include <string>
#include "runtime/io/XmlText.h"

namespace {

// A missing key and a value of another type, such as a number, both give an empty string, so a
// damaged record never throws here.
std::string textOf(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// std::stoi throws on empty or non-numeric text and on overflow; all of these become 0. Leading
// digits are enough: "12px" gives 12.
int integerOf(const char* text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

} // namespace

BannersCollectionItem BannersCollectionItem::parse(const nlohmann::json& record) {
    BannersCollectionItem item;
    // Anything but a JSON object gives a default item with empty texts and priority 0.
    if (!record.is_object()) return item;
    item.id = textOf(record, "id");
    item.lastEdited = textOf(record, "lastEdited");
    item.icon = textOf(record, "icon");
    item.iconLink = textOf(record, "iconLink");
    item.bigImage = textOf(record, "bigImage");
    auto priority = record.find("priority");
    // Only a JSON integer is accepted; "3" as text or 3.5 leaves the priority at 0.
    if (priority != record.end() && priority->is_number_integer()) item.priority = priority->get<int>();
    item.label = textOf(record, "label");
    item.urlShema = textOf(record, "urlShema");
    return item;
}

nlohmann::json BannersCollectionItem::toRecord() const {
    return {{"id", id},       {"lastEdited", lastEdited}, {"icon", icon},   {"iconLink", iconLink},
            {"bigImage", bigImage}, {"priority", priority}, {"label", label}, {"urlShema", urlShema}};
}

std::optional<std::vector<BannersCollectionItem>> BannersCollectionItem::fromDocument(const std::string& text,
                                                                                      bool hd) {
    auto doc = rt::XmlText::parse(text);
    if (!doc) return std::nullopt;
    pugi::xml_node root = doc->child("root");
    // pugixml returns empty handles for absent nodes and attributes, so a missing root or success
    // attribute reads as "" and is refused here without a separate check.
    if (std::string(root.attribute("success").value()) != "true") return std::nullopt;
    pugi::xml_node collection = root.child("bannercollection");
    if (!collection) return std::nullopt;
    std::vector<BannersCollectionItem> items;
    // A collection without banner elements gives an empty list, which callers can tell apart from
    // the nullopt of a refused document.
    for (pugi::xml_node banner : collection.children("banner")) {
        BannersCollectionItem item;
        item.priority = integerOf(banner.attribute("position").value());
        item.id = banner.attribute("id").value();
        item.lastEdited = banner.attribute("last_edited").value();
        item.icon = rt::XmlText::trimmedText(banner.child("icon"));
        item.iconLink = rt::XmlText::trimmedText(banner.child("link"));
        item.label = rt::XmlText::trimmedText(banner.child("label"));
        // Only the element chosen by hd is read; the other size is not tried as a substitute.
        item.bigImage = rt::XmlText::trimmedText(banner.child(hd ? "image_HD" : "image"));
        item.urlShema = rt::XmlText::trimmedText(banner.child("url_schema"));
        items.push_back(std::move(item));
    }
    return items;
}
