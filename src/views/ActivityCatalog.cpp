#include "views/ActivityCatalog.h"
#include "enum/ActivityEnum.h"

// Each activity's page header, under its name.

// Puff-striker
#include "controls/HufAndPufActivity.h"

// Puzzle
#include "controls/PuzzleActivity.h"

// Smart detective
#include "controls/HiddenObjectsActivity.h"

ActivityCatalog::ActivityCatalog() {
    // Each activity's line, under its name.

    // Puff-striker
    m_pages[ActivityEnum::HUF_AND_PUF] = page<HufAndPufActivity>();

    // Puzzle
    m_pages[ActivityEnum::PUZZLE] = page<PuzzleActivity>();

    // Smart detective
    m_pages[ActivityEnum::HIDDEN_OBJECTS] = page<HiddenObjectsActivity>();
}

ActivityPagePtr ActivityCatalog::create(const std::string& kind) const {
    auto it = m_pages.find(kind);
    return it == m_pages.end() ? nullptr : it->second();
}

void ActivityCatalog::setPage(const std::string& kind, PageFactory factory) {
    if (factory)
        m_pages[kind] = std::move(factory);
    else
        m_pages.erase(kind);
}
