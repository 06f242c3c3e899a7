/*
 * Checks the text with which StreamDef::checkText judges the ids assigned to a format's fields.
 * Without a link provider only the number of ids can be judged; with one, each field's id is
 * compared with the links offered for that field's item. FixedLinks stands in as a provider with a
 * known list.
 */
#include "decode/formats/ConfigLinkProviderBase.h"
#include "decode/formats/StreamDef.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode::Fmt;

namespace {

// Offers one link per item id of its list, keyed "K" + item id.
class FixedLinks : public ConfigLinkProviderBase
{
public:
    explicit FixedLinks(QList<qint32> itemIds)
    {
        for (const qint32 id : itemIds)
            m_links.append(
                { id, QStringLiteral("Item %1").arg(id), QStringLiteral("K%1").arg(id) });
    }
    std::shared_ptr<ConfigLinkProviderBase> clone() const override
    {
        // The copy has its own link list and does not depend on the original staying alive.
        return std::make_shared<FixedLinks>(*this);
    }
    QString sourceName() const override { return {}; }
    QList<ConfigLink> links() const override { return m_links; }
    // Returns an empty list for an item that was not given to the constructor, which is how a test
    // makes a field impossible to assign.
    QList<ConfigLink> linksFor(qint32 itemId) const override
    {
        QList<ConfigLink> found;
        for (const ConfigLink &link : m_links)
            if (link.itemId == itemId)
                found.append(link);
        return found;
    }
    ConfigLink linkByKey(const QString &) const override { return {}; }

private:
    QList<ConfigLink> m_links;
};

// The fields are fixed to items 13, 14 and 15 while the ids are free, so a test can pass too few
// or wrong ones.
StreamDef threeFields(const QStringList &ids)
{
    FormatDef format;
    format.Description = QStringLiteral("Pos");
    format.fields = { FieldDef(13), FieldDef(14), FieldDef(15) };
    StreamDef stream;
    stream.setFormat(format);
    stream.setIds(ids);
    return stream;
}

} // namespace

TEST(StreamDefCheckTest, TextsWithoutProvider)
{
    EXPECT_EQ(StreamDef().checkText(nullptr), QStringLiteral("Format Not Defined"));
    EXPECT_EQ(threeFields({}).checkText(nullptr), QStringLiteral("Fields are not assigned"));
    EXPECT_EQ(threeFields({ "K13", "K14" }).checkText(nullptr),
        QStringLiteral("Not all fields are assigned"));
    // The ids match in number, but with no provider there is nothing to compare them with.
    EXPECT_EQ(threeFields({ "K13", "K14", "K15" }).checkText(nullptr),
        QStringLiteral("All OK [unverified]"));
}

TEST(StreamDefCheckTest, TextsWithProvider)
{
    // No link exists for item 14, so the second field fails although its id looks right. The text
    // counts fields from 1.
    const FixedLinks lacking14({ 13, 15 });
    EXPECT_EQ(threeFields({ "K13", "K14", "K15" }).checkText(&lacking14),
        QStringLiteral("Not all fields can be assigned (N/A), e.g. field 2."));
    const FixedLinks all({ 13, 14, 15 });
    EXPECT_EQ(threeFields({ "K13", "K14", "K15" }).checkText(&all), QStringLiteral("All OK"));
    // Three ways to miss item 15: no id, an id that exists but belongs to item 13, and one that
    // differs only in case.
    for (const QString &third : { QString(), QStringLiteral("K13"), QStringLiteral("k15") })
        EXPECT_EQ(threeFields({ "K13", "K14", third }).checkText(&all),
            QStringLiteral("Not all fields are assigned, e.g. field 3."))
            << third.toStdString();
}

TEST(StreamDefCheckTest, FieldsWithoutItemsTakeAnyId)
{
    StreamDef stream = threeFields({ QString(), "K14", "anything" });
    // These two fields are not checked against links, so the empty id and "anything" pass. Only
    // the middle field needs the link that the provider offers.
    stream.format().fields[0] = FieldDef(508);
    stream.format().fields[2] = FieldDef(101);
    const FixedLinks only14({ 14 });
    EXPECT_EQ(stream.checkText(&only14), QStringLiteral("All OK"));
}
