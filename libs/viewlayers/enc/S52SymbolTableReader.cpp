/*
 * Builds the symbol table from XML by walking nested records: each item fills a fresh symbol,
 * handing its instruction and colour lists to handlers of their own, and is stored once complete.
 * The table pointer is set just for the length of a read.
 */
#include "viewlayers/enc/S52SymbolTableReader.h"

#include "viewlayers/enc/EncXmlRecords.h"

#include <QXmlStreamReader>

namespace Tvl::Enc {

namespace {

void readXY(QXmlStreamReader &xml, int &x, int &y)
{
    // Both numbers are attributes of the current element; its text is not read here.
    const auto a = xml.attributes();
    x = xmlInt(a.value(QStringLiteral("X")).toString());
    y = xmlInt(a.value(QStringLiteral("Y")).toString());
}

} // namespace

bool S52SymbolTableReader::read(S52SymbolTable &table, const QString &path)
{
    // Cleared before reading, so a failed read does not leave old symbols.
    table.clear();
    m_table = &table;
    m_rootSeen = false;
    readXmlRecords(path, QStringLiteral("Items"), QStringLiteral("Item"), m_rootSeen,
        [this](QXmlStreamReader &xml) { readItem(xml); });
    m_table = nullptr;
    return m_rootSeen && !table.empty();
}

void S52SymbolTableReader::readItem(QXmlStreamReader &xml)
{
    S52Symbol symbol;
    // Child elements may come in any order, and an absent one leaves the field's default. For the
    // type, "R" gives 2 and other text 1, while a missing element leaves 0.
    readRecordChildren(xml, QStringLiteral("Item"), [&](QXmlStreamReader &x, const QString &name) {
        if (name == QLatin1String("Name"))
            symbol.name = x.readElementText();
        else if (name == QLatin1String("Description"))
            symbol.description = x.readElementText();
        else if (name == QLatin1String("Type"))
            symbol.kind = x.readElementText() == QLatin1String("R") ? 2 : 1;
        else if (name == QLatin1String("Size"))
            readXY(x, symbol.width, symbol.height);
        else if (name == QLatin1String("Pivot"))
            readXY(x, symbol.pivotX, symbol.pivotY);
        else if (name == QLatin1String("Offset"))
            readXY(x, symbol.offsetX, symbol.offsetY);
        else if (name == QLatin1String("Instructions"))
            readInstructions(x, symbol);
        else if (name == QLatin1String("Colors"))
            readColors(x, symbol);
    });
    // Symbols without a name are dropped; a repeated name replaces the earlier symbol as a whole.
    if (!symbol.name.isEmpty())
        (*m_table)[symbol.name] = symbol;
}

void S52SymbolTableReader::readInstructions(QXmlStreamReader &xml, S52Symbol &symbol)
{
    // Appended in document order, which commands() preserves when it splits them.
    readRecordChildren(xml, QStringLiteral("Instructions"), [&symbol](QXmlStreamReader &x, const QString &name) {
        if (name == QLatin1String("Instruction"))
            symbol.instructions.append(x.readElementText());
    });
}

void S52SymbolTableReader::readColors(QXmlStreamReader &xml, S52Symbol &symbol)
{
    readRecordChildren(xml, QStringLiteral("Colors"), [&symbol](QXmlStreamReader &x, const QString &name) {
        if (name != QLatin1String("Color"))
            return;
        // The attribute has to be taken first: readElementText moves the reader on to the end tag,
        // where the attributes are gone.
        const QString ref = x.attributes().value(QStringLiteral("Ref")).toString();
        symbol.colourReferences[ref] = x.readElementText();
    });
}

} // namespace Tvl::Enc
