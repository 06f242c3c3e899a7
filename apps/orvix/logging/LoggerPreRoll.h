#pragma once

#include "acquisition/items/Message_RawData.h"

#include <QtGlobal>

#include <deque>
#include <vector>

// The raw-data messages of the last few seconds, so that a new file begins with the
// navigation recorded just before its start (the run-in). Each message keeps one flag per
// packet telling whether that packet belongs to the run-in.
class LoggerPreRoll
{
public:
    static constexpr double defaultSpanSeconds = 3.0;

    struct Element
    {
        Tvl::OrvixShared::Message_RawData message;
        std::vector<bool> runIn;
    };

    explicit LoggerPreRoll(double spanSeconds = defaultSpanSeconds);

    // Appends a copy of the message, then drops the oldest messages while the buffer spans
    // more than the limit (measured in seconds since start-up of the packets). A buffer of
    // one message is only trimmed after a newer one has been added.
    void add(const Tvl::OrvixShared::Message_RawData &message, const std::vector<bool> &runIn);

    const std::deque<Element> &elements() const { return m_elements; }
    quint64 byteCount() const { return m_bytes; }
    double spanSeconds() const { return m_span; }

private:
    static quint64 bytesOf(const Tvl::OrvixShared::Message_RawData &message);
    double currentSpan() const;

    std::deque<Element> m_elements;
    double m_span;
    quint64 m_bytes = 0;
};
