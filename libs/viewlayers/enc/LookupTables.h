#pragma once

#include "viewlayers/enc/ColorTableReader.h"
#include "viewlayers/enc/ItemLookupTableReader.h"
#include "viewlayers/enc/ObjectClassTableReader.h"
#include "viewlayers/enc/S52SymbolTableReader.h"

#include <memory>
#include <mutex>

namespace Tvl::Enc {

struct EncDisplaySettings;
struct S57Feature;

// The S-52 presentation library in memory: object classes, colour schemes, look-up entries
// and symbols. Loaded and prepared once; renderings on pool threads then only read it.
class LookupTables
{
public:
    LookupTables() = default;

    // Reads the four files of the folder; a missing file leaves its table empty.
    bool load(const QString &folder);
    // The object classes stay.
    void clear();

    // None current when the files have no such scheme (every colour is then white).
    void setColorScheme(int scheme);
    // The table current now, kept by a rendering for the whole of its tile.
    std::shared_ptr<const S52ColorTable> currentColorTable() const;
    // White when the token is missing or no table is current.
    QColor colour(const QString &token) const;

    const ObjectClass *classByName(const QString &name) const;
    const S52Symbol *findPointSymbol(const S57Feature &feature, const EncDisplaySettings &settings) const;
    const LookupItem *findAreaItem(const S57Feature &feature, const EncDisplaySettings &settings) const;
    const S52Symbol *symbolByName(const QString &name) const;

    // Every symbol gets its drawable form with the colours current now.
    void prepareSymbols(double pixelsPerMetre);

    // Held while a light's colour is read.
    std::mutex &mutex() const { return m_mutex; }

    const ColorTableMap &colorTables() const { return m_colorTables; }
    const ObjectClassTable &objectClasses() const { return m_objectClasses; }
    const LookupItemTable &lookupItems() const { return m_lookupItems; }
    const S52SymbolTable &symbols() const { return m_symbols; }

private:
    const std::vector<LookupItem> *itemsFor(int table, int classCode) const;

    ColorTableMap m_colorTables;
    std::shared_ptr<const S52ColorTable> m_current;
    ObjectClassTable m_objectClasses;
    LookupItemTable m_lookupItems;
    S52SymbolTable m_symbols;
    mutable std::mutex m_mutex;
    // Guards m_current only: the scheme changes while renderings run.
    mutable std::mutex m_currentMutex;
};

using LookupTables_Ptr = std::shared_ptr<LookupTables>;

} // namespace Tvl::Enc
