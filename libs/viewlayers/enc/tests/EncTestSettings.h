/*
 * Redirects HOME and the application's names on construction and puts the old values back on
 * destruction, so saved settings land in a temporary folder.
 */
#pragma once

#include "util/widgets/AppStartup.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// Points the suite's settings folder (and so "TvlGlobalEncSettings.ini") into a scratch
// folder for the life of the object.
class EncTestSettings
{
public:
    EncTestSettings()
    {
        m_oldOrganisation = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_dir.path().toUtf8());
        QCoreApplication::setOrganizationName("Tarvelin");
        QCoreApplication::setApplicationName("EncTests");
        // Called only after HOME and both names are set, since the folder has to be resolved from
        // the new values.
        Tvl::AppUtil::appSettingsFolder(true);
    }
    ~EncTestSettings()
    {
        qputenv("HOME", m_oldHome);
        QCoreApplication::setOrganizationName(m_oldOrganisation);
        QCoreApplication::setApplicationName(m_oldApplication);
    }
    // Tests assert this before writing anything.
    bool isScratch() const { return Tvl::AppUtil::appSettingsFolder(false).startsWith(m_dir.path()); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QString m_oldOrganisation;
    QString m_oldApplication;
};
