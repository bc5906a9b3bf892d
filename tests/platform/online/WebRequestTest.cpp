// The plain GET gives the body of a sound answer, and nothing for anything else, soon.

#include "platform/online/WebRequest.h"
#include "platform/online/FakeServer.h"
#include "platform/online/OnlineTesting.h"
#include "platform/protocol/Names.h"
#include "server/support/ServerProcess.h"

#include <gtest/gtest.h>

namespace brimlet::online::test {
namespace {

constexpr Seconds kTimeout = 5s;

// Builds a whole answer from a status such as "200 OK" and a body, with Content-Length counted
// from the body: "{}" gives a length of 2.
QByteArray Http(const QByteArray& head, const QByteArray& body)
{
    return "HTTP/1.1 " + head + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

TEST(WebRequest, GivesTheServersVersion)
{
    const server::test::ServerProcess server;
    const auto body = Await(WebRequest::Get(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.Port()).arg(protocol::path::kVersion)), kTimeout));
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->contains(R"("version")")) << body->toStdString();
}

TEST(WebRequest, GivesNothingForWhatIsNotASoundSmallAnswer)
{
    FakeServer server;
    // Sent in two ways: once with its length declared, and once ended only by the closing
    // connection. A check of Content-Length alone would let the second through.
    const QByteArray megabytes(8 * protocol::kMiB, 'x');
    const std::pair<const char*, QByteArray> answers[] = {
        {"/sound", Http("200 OK", R"({"version": "1.4.2"})")},
        {"/megabytes", Http("200 OK", megabytes)},
        {"/megabytes-of-unknown-length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + megabytes},
        {"/error", Http("500 Internal Server Error", R"({"version": "1.4.2"})")},
        {"/missing", Http("404 Not Found", "")},
        {"/nonsense", "\x16\x03\x01\xff\xfe garbage\r\n\r\n"},
        {"/hung-up", ""},
    };
    for (const auto& [path, answer] : answers)
        server.Answer(path, answer);

    for (const auto& [path, answer] : answers) {
        const Seconds start = RealNow();
        const auto body = Await(WebRequest::Get(server.Address().resolved(QUrl(path)), kTimeout));
        // The path is a plain C string, so the string_view makes this compare characters and not
        // pointers.
        EXPECT_EQ(body.has_value(), path == std::string_view("/sound")) << path;
        // Far below the timeout of 5 seconds, so an empty result here comes from the answer itself
        // and not from waiting it out.
        EXPECT_LT(Since(start), 1s) << path;
    }

    // No answer was set for this path, and only the timeout ends the request. The lower bound
    // proves that Get waited its full time before it gave nothing.
    const Seconds start = RealNow();
    EXPECT_EQ(Await(WebRequest::Get(server.Address().resolved(QUrl("/silent")), kTimeout)), std::nullopt);
    EXPECT_GE(Since(start), kTimeout);
    EXPECT_EQ(Await(WebRequest::Get(LoopbackAddress(UnusedPort()), kTimeout)), std::nullopt);
    // Only the scheme is at fault here: a local file is not read, whether or not it exists.
    EXPECT_EQ(Await(WebRequest::Get(QUrl("file:///etc/hostname"), kTimeout)), std::nullopt);
}

} // namespace
} // namespace brimlet::online::test
