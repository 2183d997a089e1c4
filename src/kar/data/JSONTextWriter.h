#pragma once
#include <string>
#include "kar/data/TextPageVO.h"

// A page text in the file format JSONTextParser reads, one timing entry a
// line, so that parsing it gives the same records back. Markers go into
// "word" where the book's files put them: the line end first, then the event
// marker, behind an opening quotation mark if the unit starts with one.
// Times are written to the millisecond.
class JSONTextWriter {
public:
    static std::string write(const TextPageVO& page);
};
