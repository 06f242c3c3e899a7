/*
 * Declares the reader that fills a caller's symbol table, with one private handler for each nested
 * level of the XML.
 */
#pragma once

#include "viewlayers/enc/S52Symbol.h"

#include <map>

class QXmlStreamReader;

namespace Tvl::Enc {

using S52SymbolTable = std::map<QString, S52Symbol>;

// Reads "S52Symbols.xml" into the symbol table, keyed by name.
class S52SymbolTableReader
{
public:
    virtual ~S52SymbolTableReader() = default;

    // True when the root was seen and at least one symbol was stored.
    bool read(S52SymbolTable &table, const QString &path);

private:
    void readItem(QXmlStreamReader &xml);
    void readInstructions(QXmlStreamReader &xml, S52Symbol &symbol);
    void readColors(QXmlStreamReader &xml, S52Symbol &symbol);

    bool m_rootSeen = false;
    // Not owned; set only while read runs.
    S52SymbolTable *m_table = nullptr;
};

} // namespace Tvl::Enc
