#include "ranvel/app/CasterReply.h"

#include <QList>

#include <gtest/gtest.h>

TEST(CasterReplyTest, StatusLineSplitOverReads)
{
    struct Case
    {
        QList<QByteArray> reads;
        CasterReply::eVerdict verdict;
        QByteArray payload;
    };
    const Case cases[] = {
        { { "I", "CY 200", " OK\r", "\nAB" }, CasterReply::eLoggedIn, "AB" },
        { { "ICY 200 OK\r\n" }, CasterReply::eLoggedIn, "" },
        { { "HTTP/1.1 200 OK\r\nServer: x\r\n", "\r", "\nXY" }, CasterReply::eLoggedIn, "XY" },
        { { "HTTP/1.0 200 OK\n\nZ" }, CasterReply::eLoggedIn, "Z" },
        { { "SOURCETABLE 200 OK\r\n" }, CasterReply::eNotFound, "" },
        { { "HTTP/1.1 404 Not Found\r\n" }, CasterReply::eNotFound, "" },
        { { "HTTP/1.1 200 OK\r\nContent-Type: gnss/sourcetable\r\n\r\n" }, CasterReply::eNotFound,
            "" },
        { { "HTTP/1.0 401 Unauthorized\r\n" }, CasterReply::eUnauthorized, "" },
        { { "HTTP/1.1 403 Forbidden\r\n" }, CasterReply::eForbidden, "" },
        { { "ERROR - Bad Password\r\n" }, CasterReply::eRefused, "" },
        { { "my 200 OK\r\n" }, CasterReply::eRefused, "" },
        { { "ICY 200 OK" }, CasterReply::ePending, "" },
        { { "HTTP/1.1 200 OK\r\nServer: x\r\n" }, CasterReply::ePending, "" },
        { { QByteArray(CasterReply::maximumHeaderBytes + 1, 'x') }, CasterReply::eRefused, "" },
    };
    for (const Case &c : cases) {
        CasterReply reply;
        for (const QByteArray &read : c.reads)
            reply.feed(read);
        EXPECT_EQ(c.verdict, reply.verdict()) << c.reads.join("|").left(60).data();
        EXPECT_EQ(c.payload, reply.payload()) << c.reads.join("|").left(60).data();
    }
}

TEST(CasterReplyTest, DecidedVerdictIgnoresLaterBytes)
{
    CasterReply reply;
    reply.feed("ICY 200 OK\r\nA");
    EXPECT_EQ(CasterReply::eLoggedIn, reply.feed("HTTP/1.0 401 Unauthorized\r\n"));
    EXPECT_EQ(QByteArray("A"), reply.payload());
}
