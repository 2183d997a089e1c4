#pragma once
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include "kar/data/TextPageVO.h"

// Turns a decoded page text file into its records. Markers inside "word":
// the first event marker (`@[\w ]*@`) and then the first "#" are taken out of
// the display text and set the unit's flags; further ones stay as text.
class JSONTextParser {
public:
    // Null for an object that is not a page text (a member missing or of the
    // wrong type, a "time" neither a number nor null); fault then says why.
    static std::shared_ptr<TextPageVO> parseJSON(const nlohmann::json& object, std::string* fault = nullptr);

    // The bytes of a page text file, a UTF-8 byte-order mark skipped, decoded
    // and parsed; null with fault when they are not JSON or not a page text.
    static std::shared_ptr<TextPageVO> parseBytes(const std::string& bytes, std::string* fault = nullptr);
};
