#include "planning/geolocators/SonarWizContacts.h"

#include "planning/geolocators/GeoLocCollection.h"
#include "util/TimeText.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Tvl::GL {

namespace {

constexpr int32_t importedFromFile = 3;

// Each read has a connection of its own, so the application's default
// connection and reads in other threads are never touched.
QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("TvlSonarWizContacts%1").arg(counter.fetchAndAddRelaxed(1));
}

QVariant column(const QSqlQuery &query, int index)
{
    return index < 0 ? QVariant() : query.value(index);
}

int readContacts(QSqlDatabase &database, GeoLocCollection &collection)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM ContactData")))
        return 0;
    const QSqlRecord record = query.record();
    const int name = record.indexOf(QStringLiteral("Name"));
    const int deleted = record.indexOf(QStringLiteral("deletedYN"));
    const int x = record.indexOf(QStringLiteral("ClickX"));
    const int y = record.indexOf(QStringLiteral("ClickY"));
    const int time = record.indexOf(QStringLiteral("CaptureDTUTC"));
    int count = 0;
    while (query.next()) {
        const QString description = column(query, name).toString();
        if (column(query, deleted).toInt() != 0 || description.isEmpty())
            continue;
        const QDateTime captured = Util::parseUtcDateTime(
            column(query, time).toString(), QStringLiteral("MM/dd/yy hh:mm:ss"));
        GeoLocator locator;
        locator.setSourceKind(importedFromFile);
        locator.setDescription(description);
        locator.setShape(
            Math::Point3D(column(query, x).toDouble(), column(query, y).toDouble(), 0.0));
        locator.setTime(captured);
        collection.add(locator);
        ++count;
    }
    return count;
}

} // namespace

bool readSonarWizContacts(GeoLocCollection &target, const QString &fileName)
{
    // The driver would create a missing file.
    if (!QFileInfo(fileName).isFile())
        return false;
    const QString connection = uniqueConnectionName();
    GeoLocCollection result = target;
    int count = 0;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(fileName);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            count = readContacts(database, result);
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (count > 0)
        target = std::move(result);
    return count > 0;
}

} // namespace Tvl::GL
