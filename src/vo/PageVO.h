#pragma once
#include <string>

// One page record of the book. Here: its name; clips, cloud and script come
// with the story pages.
class PageVO {
public:
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};
