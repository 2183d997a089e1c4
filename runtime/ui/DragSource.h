#pragma once
#include <any>
#include <map>
#include <string>
#include <vector>

namespace rt {

// The data a drag carries, under format names (a puzzle piece under "img").
class DragSource {
public:
    void addData(std::any data, const std::string& format) { m_data[format] = std::move(data); }
    bool hasFormat(const std::string& format) const { return m_data.count(format) > 0; }
    // An empty any when the format is not carried.
    std::any dataForFormat(const std::string& format) const {
        auto it = m_data.find(format);
        return it == m_data.end() ? std::any() : it->second;
    }
    std::vector<std::string> formats() const {
        std::vector<std::string> out;
        for (const auto& [f, d] : m_data) out.push_back(f);
        return out;
    }

private:
    std::map<std::string, std::any> m_data;
};

} // namespace rt
