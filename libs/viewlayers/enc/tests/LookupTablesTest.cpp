/*
 * Checks that the presentation library's tables are read correctly and that the right entry is
 * chosen for a feature. Most tests load the small library in the test data folder and ask for
 * symbols, area entries or colours. The LookupItem tests need no files and exercise the text
 * parsing alone. The last test writes its own XML to see what is kept from irregular or malformed
 * input. Expected counts and names depend on the test library, so a change there must be matched
 * here.
 */
#include "viewlayers/enc/EncDisplaySettings.h"
#include "viewlayers/enc/LookupTables.h"
#include "viewlayers/enc/S57Feature.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace Tvl::Enc;

namespace {

QString presLib()
{
    return QStringLiteral(TVL_TEST_DATA_DIR "/EncPresLib");
}

// Only the class code and the attributes are filled in, which is what the lookups below are given
// to choose by.
S57Feature feature(int objl, std::map<QString, QString> attributes)
{
    S57Feature f;
    f.OBJL = objl;
    f.attributes = std::move(attributes);
    return f;
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // A failed assertion leaves only this function, so the calling test carries on without the
    // file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    // The temporary stream flushes at the end of the statement, before the file closes.
    QTextStream(&file) << text;
}

} // namespace

TEST(LookupTables, ChoosesTheFirstEntryWhoseConditionsAllHoldElseTheUnconditionedOne)
{
    LookupTables tables;
    tables.load(presLib());
    const EncDisplaySettings settings;
    struct Case { std::map<QString, QString> attributes; const char *symbol; };
    // COLOUR 1 alone gives SYMC, and adding CATLIT 1 gives SYMA, whose entry must therefore be
    // tried first. COLOUR 3 or no attribute falls back to SYMB. "1,3" also ends there, so a
    // condition on 1 is not met by a list that contains 1.
    const Case cases[] = {
        {{{"COLOUR", "1"}}, "SYMC"},
        {{{"COLOUR", "1"}, {"CATLIT", "1"}}, "SYMA"},
        {{{"COLOUR", "3"}}, "SYMB"},
        {{}, "SYMB"},
        {{{"COLOUR", "1,3"}}, "SYMB"},
    };
    for (const Case &c : cases) {
        const S52Symbol *symbol = tables.findPointSymbol(feature(75, c.attributes), settings);
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->name, QString(c.symbol));
    }
}

TEST(LookupTables, SingleEntryIsTakenWithoutTestingItsConditions)
{
    LookupTables tables;
    tables.load(presLib());
    // Class 14 has a single entry, so it is returned whatever the attribute says.
    const S52Symbol *symbol = tables.findPointSymbol(feature(14, {{"CATCAM", "1"}}), EncDisplaySettings());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->name, QString("SYMA"));
    EncDisplaySettings simplified;
    // Entries are kept per graphics style. Style 4 has none for this class, and the search does
    // not fall back to the default style 5.
    simplified.graphicsStyle = 4;
    EXPECT_EQ(tables.findPointSymbol(feature(14, {}), simplified), nullptr);
}

TEST(LookupTables, EntriesOfUnknownClassesOrCodeZeroAreDropped)
{
    LookupTables tables;
    tables.load(presLib());
    // The outer key is the graphics style, here the default 5; the inner key is the class code.
    const auto &paper = tables.lookupItems().at(5);
    // Adds up the entries of all classes, so a dropped record shows as a lower total.
    size_t count = 0;
    for (const auto &[code, items] : paper)
        count += items.size();
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(paper.count(0), 0u);
}

TEST(LookupTables, AreaEntryAndItsInstructionParameters)
{
    LookupTables tables;
    tables.load(presLib());
    const LookupItem *item = tables.findAreaItem(feature(71, {}), EncDisplaySettings());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->category, 1);
    EXPECT_EQ(item->table, 2);
    EXPECT_EQ(item->viewingGroup, 12010);
    EXPECT_EQ(item->displayPriority, 3);
    EXPECT_EQ(item->radarPriority, 1);
    // Parameters are returned as written between the brackets, with commas and quotes kept.
    EXPECT_EQ(item->instructionParameter("AC"), QString("LANDA"));
    EXPECT_EQ(item->instructionParameter("LS"), QString("SOLD,1,CHBLK"));
    EXPECT_EQ(item->instructionParameter("TX"), QString("OBJNAM,1,2,2,'15110',0,0,CHBLK,26"));
    // An instruction the entry does not have gives an empty string.
    EXPECT_EQ(item->instructionParameter("SY"), QString());
}

TEST(LookupItem, ConditionSplitsAtTheFirstDigitOrComma)
{
    struct Case { const char *text, *acronym, *value; };
    // "A2B5" splits at the 2, the first digit, and the rest stays whole. Without a digit or comma
    // the value is empty. A leading comma leaves the acronym empty and stays in the value.
    const Case cases[] = {{"DRVAL10", "DRVAL", "10"}, {"COLOUR1,3", "COLOUR", "1,3"},
        {"CATLIT", "CATLIT", ""}, {"A2B5", "A", "2B5"}, {",x", "", ",x"}};
    for (const Case &c : cases) {
        QString acronym, value;
        LookupItem::splitCondition(c.text, acronym, value);
        EXPECT_EQ(acronym, QString(c.acronym)) << c.text;
        EXPECT_EQ(value, QString(c.value)) << c.text;
    }
}

TEST(LookupItem, SymbolNameOfTheFirstCompleteSyInstruction)
{
    struct Case { QStringList instructions; const char *name; };
    // Only the part before the first comma is the name. An instruction without its closing bracket
    // is passed over, so a later complete one can still supply the name, as with B.
    const Case cases[] = {{{"SY(LIGHTS11,ORIENT)"}, "LIGHTS11"}, {{"SY(LITDEF11)"}, "LITDEF11"},
        {{"SY(LIGHTS11"}, ""}, {{"AC(DEPDW)", "SY(A)"}, "A"}, {{"SY(LIGHTS11", "SY(B)"}, "B"}};
    for (const Case &c : cases) {
        LookupItem item;
        item.instructions = c.instructions;
        EXPECT_EQ(item.symbolName(), QString(c.name));
    }
}

TEST(LookupTables, ColourSchemesLaterTablesReplaceEarlierAndUnknownNamesAreDay)
{
    LookupTables tables;
    tables.load(presLib());
    // DAY twice (the second wins), "dusk" in lower case is DAY too, NIGHT; no nameless table.
    EXPECT_EQ(tables.colorTables().size(), 2u);
    ASSERT_EQ(tables.colorTables().count(1), 1u);
    EXPECT_EQ(tables.colorTables().at(1)->colours.size(), 1u);
    EXPECT_EQ(tables.currentColorTable()->scheme, 1);
    // No table was loaded for scheme 2. The current table is then null rather than the day table,
    // and colours fall back to white.
    tables.setColorScheme(2);
    EXPECT_EQ(tables.currentColorTable(), nullptr);
    EXPECT_EQ(tables.colour("NODTA"), QColor(Qt::white));
    tables.setColorScheme(3);
    ASSERT_NE(tables.currentColorTable(), nullptr);
    EXPECT_EQ(tables.currentColorTable()->scheme, 3);
    // An unknown token is white even when the scheme has a table.
    EXPECT_EQ(tables.colour("NOSUCH"), QColor(Qt::white));
}

TEST(LookupTables, SymbolsKeepTheirSizePivotAndReferences)
{
    LookupTables tables;
    tables.load(presLib());
    EXPECT_EQ(tables.symbols().size(), 3u);
    const S52Symbol *a = tables.symbolByName("SYMA");
    ASSERT_NE(a, nullptr);
    // Kind 1 is a symbol of vector commands; SYMB below, with kind 2, is made of raster rows.
    EXPECT_EQ(a->kind, 1);
    EXPECT_EQ(a->width, 100);
    EXPECT_EQ(a->pivotX, 50);
    EXPECT_EQ(a->colourReferences.at("A"), QString("CHBLK"));
    EXPECT_EQ(a->commands().size(), 4);
    const S52Symbol *c = tables.symbolByName("SYMC");
    ASSERT_NE(c, nullptr);
    // A symbol without a size keeps -1, which SymbolPainter treats as 0.
    EXPECT_EQ(c->width, -1);
    EXPECT_EQ(c->height, -1);
    EXPECT_EQ(tables.symbolByName("SYMB")->kind, 2);
}

TEST(LookupTables, RecordsAreReadWithoutARootAndUpToAnXmlError)
{
    QTemporaryDir dir;
    // The third class closes its tags in the wrong order, which is an XML error. The two classes
    // before it are kept and load() still answers true.
    writeFile(dir.filePath("S57ObjectClasses.xml"),
        "<Classes><Class><Id>1</Id><Name>A</Name></Class><Class><Id>2</Id><Name>B</Name></Class>"
        "<Class><Id>3<Name>C</Id></Class></Classes>");
    // A record as the document element, without the root.
    writeFile(dir.filePath("S52Symbols.xml"), "<Item><Name>X</Name><Unknown><Size X='4' Y='2'/></Unknown></Item>");
    LookupTables tables;
    EXPECT_TRUE(tables.load(dir.path()));
    EXPECT_EQ(tables.objectClasses().size(), 2u);
    EXPECT_EQ(tables.classByName("B")->id, 2);
    // Class names are case-sensitive.
    EXPECT_EQ(tables.classByName("b"), nullptr);
    ASSERT_EQ(tables.symbols().size(), 1u);
    // The unknown element is passed over and its children read as the record's own.
    EXPECT_EQ(tables.symbolByName("X")->width, 4);
    // No colour file was written. Loading succeeds regardless, and lookups answer white.
    EXPECT_TRUE(tables.colorTables().empty());
    EXPECT_EQ(tables.colour("NODTA"), QColor(Qt::white));
    // Drops the symbols but keeps the object classes.
    tables.clear();
    EXPECT_TRUE(tables.symbols().empty());
    EXPECT_EQ(tables.objectClasses().size(), 2u);
}
