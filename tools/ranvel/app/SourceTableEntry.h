#pragma once

#include <QString>

// One line of a caster's source table (the NTRIP STR layout; CAS and NET lines read alike).
struct SourceTableEntry
{
    int recordType = 0; // 1 STR, 2 CAS, 3 NET
    QString mountpoint;
    QString identifier;
    QString format;
    QString formatDetails;
    int carrier = 0;
    QString navSystem;
    QString network;
    QString country;
    double latitude = 0.0;
    double longitude = 0.0;
    bool nmea = false;
    bool networkSolution = false;
    QString generator;
    QString compression;
    QString authentication = QStringLiteral(" ");
    bool freeOfCharge = false;
    int bitrate = 0;

    // A default entry (type 0) for a line of fewer than 18 fields or of another kind.
    static SourceTableEntry fromLine(const QString &line);
    // "DGPS", "RTK" or empty by the carrier.
    QString solutionText() const;
    // "[RTK] Delft/GPS+GLO", or "[VRS]  Delft/GPS+GLO" for a network solution.
    QString displayText() const;
};
