/*
 * Loads the presentation tables and answers the questions a rendering puts to them: which look-up
 * entry fits a feature, which symbol it names and which colour a token has. A point feature goes
 * from its table and class code to a list of entries, then to one entry, then to its symbol. The
 * current colour table is the one part swapped under a lock and is handed out as a shared pointer,
 * so a caller keeps its table when the scheme changes.
 */
#include "viewlayers/enc/LookupTables.h"

#include "viewlayers/enc/EncDisplaySettings.h"
#include "viewlayers/enc/S57Feature.h"
#include "viewlayers/enc/SymbolPainter.h"

namespace Tvl::Enc {

bool LookupTables::load(const QString &folder)
{
    // Object classes come first because the look-up reader below is built on them.
    ObjectClassTableReader().read(m_objectClasses, folder + "/S57ObjectClasses.xml");
    {
        std::lock_guard<std::mutex> lock(m_currentMutex);
        m_current.reset();
    }
    ColorTableReader().read(m_colorTables, folder + "/S52ColorTables.xml");
    if (!m_colorTables.empty()) {
        // The first scheme read is current until setColorScheme picks another, so prepareSymbols
        // has colours to work with straight after loading.
        std::lock_guard<std::mutex> lock(m_currentMutex);
        m_current = m_colorTables.begin()->second;
    }
    ItemLookupTableReader(m_objectClasses).read(m_lookupItems, folder + "/S52LookUpTables.xml");
    S52SymbolTableReader().read(m_symbols, folder + "/S52Symbols.xml");
    return true;
}

void LookupTables::clear()
{
    m_colorTables.clear();
    {
        std::lock_guard<std::mutex> lock(m_currentMutex);
        m_current.reset();
    }
    m_lookupItems.clear();
    m_symbols.clear();
}

void LookupTables::setColorScheme(int scheme)
{
    std::lock_guard<std::mutex> lock(m_currentMutex);
    if (m_current && m_current->scheme == scheme)
        return;
    const auto it = m_colorTables.find(scheme);
    m_current = it == m_colorTables.end() ? nullptr : it->second;
}

std::shared_ptr<const S52ColorTable> LookupTables::currentColorTable() const
{
    std::lock_guard<std::mutex> lock(m_currentMutex);
    return m_current;
}

QColor LookupTables::colour(const QString &token) const
{
    const auto table = currentColorTable();
    return table ? table->colour(token) : QColor(Qt::white);
}

const ObjectClass *LookupTables::classByName(const QString &name) const
{
    const auto it = m_objectClasses.find(name);
    return it == m_objectClasses.end() ? nullptr : &it->second;
}

const std::vector<LookupItem> *LookupTables::itemsFor(int table, int classCode) const
{
    const auto tableIt = m_lookupItems.find(table);
    if (tableIt == m_lookupItems.end())
        return nullptr;
    const auto classIt = tableIt->second.find(classCode);
    if (classIt == tableIt->second.end() || classIt->second.empty())
        return nullptr;
    // Points into the table itself, so it holds only until the next load or clear. The list is not
    // empty here, which lets callers use front() unchecked.
    return &classIt->second;
}

const S52Symbol *LookupTables::findPointSymbol(
    const S57Feature &feature, const EncDisplaySettings &settings) const
{
    const auto *items = itemsFor(settings.graphicsStyle, feature.OBJL);
    if (!items)
        return nullptr;
    const LookupItem *chosen = nullptr;
    // A single entry is taken without testing its conditions.
    if (items->size() == 1) {
        chosen = &items->front();
    } else {
        // Entries with conditions go first, wherever they stand in the list, and every condition
        // must hold. With an unconditional entry followed by one asking COLOUR 3, a feature with
        // COLOUR 3 gets the second; others fall to the loop below.
        for (const LookupItem &item : *items) {
            if (item.conditions.empty())
                continue;
            bool all = true;
            for (const auto &[acronym, value] : item.conditions)
                all = all && feature.hasAttributeValue(acronym, value);
            if (all) {
                chosen = &item;
                break;
            }
        }
        if (!chosen) {
            for (const LookupItem &item : *items) {
                if (item.conditions.empty()) {
                    chosen = &item;
                    break;
                }
            }
        }
    }
    return chosen ? symbolByName(chosen->symbolName()) : nullptr;
}

const LookupItem *LookupTables::findAreaItem(
    const S57Feature &feature, const EncDisplaySettings &settings) const
{
    const auto *items = itemsFor(settings.boundaryStyle, feature.OBJL);
    // Areas take the first entry of their class; conditions are not looked at.
    return items ? &items->front() : nullptr;
}

const S52Symbol *LookupTables::symbolByName(const QString &name) const
{
    const auto it = m_symbols.find(name);
    return it == m_symbols.end() ? nullptr : &it->second;
}

void LookupTables::prepareSymbols(double pixelsPerMetre)
{
    // One colour table serves the whole pass. The results are written into the symbols themselves,
    // so this belongs before renderings start reading them.
    SymbolPainter painter(currentColorTable(), pixelsPerMetre);
    for (auto &[name, symbol] : m_symbols)
        symbol.rendered = painter.render(symbol);
}

} // namespace Tvl::Enc
