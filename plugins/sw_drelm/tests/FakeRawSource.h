/*
 * Plays back a prepared list: readNext copies out the message at next and advances, until the list
 * is used up. Neither open nor close touches next, so a second pass needs it set back to 0.
 */
#pragma once

#include "ISbeRawSource.h"

#include "decode/files/RawReadResult.h"
#include "math/StationedLine.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <vector>

// Serves a configuration, a survey line and messages as if read from a raw file.
class FakeRawSource : public Tvl::Drelm::ISbeRawSource
{
public:
    bool open(const QString &) override { return opens; }
    void close() override { }
    Tvl::SurveyConfig::SurveyConfiguration configuration() const override { return config; }
    void setConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &c) override { config = c; }
    Tvl::Math::StationedLine surveyLine() override { return line; }
    bool readNext(Tvl::Decode::RawReadResult &message) override
    {
        // At the end message stays untouched and error is not set; readError returns just what the
        // test stored.
        if (next >= messages.size())
            return false;
        message = messages[next++];
        return true;
    }
    QString readError() const override { return error; }

    bool opens = true;
    Tvl::SurveyConfig::SurveyConfiguration config;
    Tvl::Math::StationedLine line;
    std::vector<Tvl::Decode::RawReadResult> messages;
    size_t next = 0;
    QString error;
};
