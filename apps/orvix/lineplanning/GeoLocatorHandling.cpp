#include "lineplanning/GeoLocatorHandling.h"

#include "lineplanning/LinePlanningHandling.h"
#include "util/UnreadableFile.h"

#include <QCoreApplication>
#include <QSettings>

using Tvl::GL::GeoLocator;
using Tvl::GL::GeoLocCollection;

GeoLocatorHandling::GeoLocatorHandling(LinePlanningHandling *planning)
    : m_planning(planning ? planning : &LinePlanningHandling::instance())
{
    // The definition is read at once only when the stored set-up is not the default.
    QSettings settings;
    Tvl::GL::GLSetup setup;
    setup.load(settings);
    m_wrapper.setSetup(setup, false);
    connect(
        &m_wrapper, &Tvl::GL::GLCollectionWrapper::changed, this, &GeoLocatorHandling::hasChanged);
    connectSaving();
}

GeoLocatorHandling::~GeoLocatorHandling()
{
    if (!m_savedAtEnd)
        saveAtEnd();
}

void GeoLocatorHandling::saveAtEnd()
{
    saveFile();
    // The process-wide object may outlive the application and its settings.
    if (QCoreApplication::instance()) {
        QSettings settings;
        m_wrapper.getSetup().save(settings);
    }
    m_savedAtEnd = true;
}

GeoLocatorHandling &GeoLocatorHandling::instance()
{
    static GeoLocatorHandling service;
    // Saved as the application object goes, while Qt still formats dates and the settings are
    // there; the static clean-up after main comes too late for both.
    static const bool savedAtEnd = (qAddPostRoutine([] { instance().saveAtEnd(); }), true);
    Q_UNUSED(savedAtEnd);
    return service;
}

void GeoLocatorHandling::connectSaving()
{
    connect(&m_wrapper, &Tvl::GL::GLCollectionWrapper::changed, this,
        &GeoLocatorHandling::saveOnDataChange);
}

void GeoLocatorHandling::saveOnDataChange(int change)
{
    if (change == Tvl::GL::GLDataChanged)
        saveFile();
}

bool GeoLocatorHandling::openFile(const QString &fileName, QString *error)
{
    if (fileName == m_fileName)
        return false;
    GeoLocCollection read;
    // The user's only copy: copied aside unchanged, so that the marks from now on are kept.
    namespace Unreadable = Tvl::Util::UnreadableFile;
    // A refused file copied aside gets what was read of it at once, as it is shown (nothing
    // selected), not at the next change or a clean close.
    const Unreadable::Outcome outcome = Unreadable::readInPlace(
        fileName, [&](QString *reason) { return read.readFileForUpdate(fileName, reason); },
        [&](QString *reason) {
            read.clearSelection();
            return read.writeFile(fileName, reason);
        },
        error);
    // One that cannot be moved changes nothing, or shows the marks it gave; it is never written.
    if (outcome == Unreadable::Outcome::Left && read.isEmpty())
        return false;
    const bool ok = outcome == Unreadable::Outcome::Read;

    GeoLocCollection *collection = m_wrapper.lockCollection(false);
    QString saveError;
    if (!m_fileName.isEmpty() && !m_fileLeft)
        collection->writeFile(m_fileName, &saveError);
    *collection = std::move(read);
    collection->clearSelection();
    m_fileName = fileName;
    m_fileLeft = outcome == Unreadable::Outcome::Left;
    // Announced without writing the file just read back.
    disconnect(&m_wrapper, &Tvl::GL::GLCollectionWrapper::changed, this,
        &GeoLocatorHandling::saveOnDataChange);
    m_wrapper.unlockWithDataChange();
    connectSaving();
    return ok;
}

bool GeoLocatorHandling::saveFile(QString *error)
{
    if (m_fileName.isEmpty())
        return true;
    if (m_fileLeft) {
        if (error)
            *error = tr("%1 could not be read and is left as it is.").arg(m_fileName);
        return false;
    }
    GeoLocCollection *collection = m_wrapper.lockCollection(false);
    const bool saved = collection->writeFile(m_fileName, error);
    m_wrapper.unlockAndNotify();
    return saved;
}

void GeoLocatorHandling::addGeoLocator(const GeoLocator &item)
{
    GeoLocator copy = item;
    const LinePlanningHandling::LineOffset offset = m_planning->lineOffsetOf(copy.position(), true);
    copy.setMeanDeltaX(offset.offset);
    copy.setMeanMp(offset.chainage);
    m_wrapper.lockCollection(false)->add(copy);
    m_wrapper.unlockWithDataChange();
}

QString GeoLocatorHandling::nextFreeName()
{
    const QString name = m_wrapper.lockCollection(false)->nextFreeName();
    m_wrapper.unlockAndNotify();
    return name;
}

GeoLocator GeoLocatorHandling::lastGeoLocator()
{
    const GeoLocCollection *collection = m_wrapper.lockCollection(false);
    const GeoLocator last = collection->isEmpty() ? GeoLocator() : collection->items().back();
    m_wrapper.unlockAndNotify();
    return last;
}
