#pragma once

#include "planning/geolocators/GLCollectionWrapper.h"

#include <QObject>
#include <QString>

class LinePlanningHandling;

// The program's geo-locators, kept in the geo-locator file: every data change is
// written at once; selection and visibility follow with the next data change.
class GeoLocatorHandling : public QObject, public Tvl::GL::IAccess
{
    Q_OBJECT
    Q_INTERFACES(Tvl::GL::IAccess)

public:
    // Tests make their own; the program uses instance().
    explicit GeoLocatorHandling(LinePlanningHandling *planning = nullptr);
    ~GeoLocatorHandling() override;
    static GeoLocatorHandling &instance();

    Tvl::GL::GLCollectionWrapper *collectionWrapper() override { return &m_wrapper; }
    const QString &fileName() const { return m_fileName; }

    // Saves to the present file, then reads the new one. A missing file starts an
    // empty collection there; so does a file that cannot be read or is of a later
    // version, once it is copied aside (the error says where). One that cannot be copied
    // is never written over: it changes nothing, or, where some of its marks were read,
    // gives those. False when not read whole.
    bool openFile(const QString &fileName, QString *error = nullptr);
    // False, and nothing written, for a file that could not be read and was left.
    bool saveFile(QString *error = nullptr);
    // With its offsets from the active line; the id, name and time rules of the collection.
    void addGeoLocator(const Tvl::GL::GeoLocator &item);
    QString nextFreeName();
    Tvl::GL::GeoLocator lastGeoLocator();

signals:
    void hasChanged(int nChanges);

private slots:
    void saveOnDataChange(int change);

private:
    void connectSaving();
    // The file and the set-up as the process leaves them.
    void saveAtEnd();

    Tvl::GL::GLCollectionWrapper m_wrapper;
    QString m_fileName;
    // The file could not be read nor copied aside: saving must not replace it.
    bool m_fileLeft = false;
    bool m_savedAtEnd = false;
    LinePlanningHandling *m_planning = nullptr;
};
