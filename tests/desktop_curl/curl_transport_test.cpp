// The HTTP client on the libcurl transport against tests/net/http_server.py.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "desktop/curl_transport.hpp"
#include "fakes/fake_platform.hpp"
#include "fakes/fake_window_system.hpp"
#include "net/http_client.hpp"
#include "support/run_time_error.hpp"

namespace ostrivane::desktop {
namespace {

constexpr char kUpdatePage[] =
    "<html><head><title>Version</title></head><BODY>1.0<BR>What's new: <B>nothing</B></BODY></html>";

// A port of this machine where nothing listens.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

class CurlHttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = popen("exec python3 " OSTRIVANE_HTTP_SERVER, "r");
        ASSERT_NE(server, nullptr);
        ASSERT_EQ(std::fscanf(server, "%d %d", &port, &serverPid), 2);
    }
    static void TearDownTestSuite() {
        kill(serverPid, SIGTERM);
        pclose(server);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // The page as the update check takes it, or the error.
    std::string Fetch(const std::string& url, bool existsOnly = false) {
        lib_clsHTTP http(transport, desktop, windows);
        http.HttpURL(url);
        std::string page;
        const std::string failure = FailureOf([&] {
            http.ConnectToHTTPHost(0, existsOnly);
            found = http.mblnPageFound;
            if (!existsOnly) page = http.WriteHTTPDataToString();
        });
        return failure == "no error" ? page : failure;
    }

    static inline FILE* server = nullptr;
    static inline int port = 0;
    static inline int serverPid = 0;
    CurlTransport transport;
    fakes::FakeDesktop desktop;
    fakes::FakeWindowSystem windows;
    bool found = false;
};

std::string Error(std::int32_t number, const std::string& description) {
    return std::to_string(kObjectErrorBase + number) + " Vexil.lib_clsHTTP:ConnectToHTTPHost(): " + description;
}

TEST_F(CurlHttpTest, PagesRedirectsAndStatuses) {
    EXPECT_EQ(Fetch(Url("/Downloads/GetVersion1.asp?ProdCode=Ostrivane&Version=1.00&PcId=12345")), kUpdatePage);
    EXPECT_TRUE(found);
    EXPECT_EQ(Fetch(Url("/redirect")), kUpdatePage);
    EXPECT_TRUE(found);
    EXPECT_EQ(Fetch(Url("/redirect"), true), "");
    EXPECT_FALSE(found);
    EXPECT_EQ(Fetch(Url("/missing")), Error(2000, "Object not found. Bad URL."));
    EXPECT_EQ(Fetch(Url("/fail")), Error(2000, "Internal server error."));
    EXPECT_EQ(Fetch(Url("/missing"), true), "");
    EXPECT_FALSE(found);
}

TEST_F(CurlHttpTest, ALargeSlowPageArrivesWholeAndACutOneEndsWithItsPart) {
    const std::string page = Fetch(Url("/big?pause=5"));
    ASSERT_EQ(page.size(), 5u * 1024 * 1024);
    for (std::size_t i = 0; i < page.size(); i += 4093) ASSERT_EQ(static_cast<unsigned char>(page[i]), i % 256);
    const std::string part = Fetch(Url("/cut"));
    EXPECT_EQ(part, "<html>" + std::string(4994, 'x'));
}

TEST_F(CurlHttpTest, NoServerAfterTheRetryTime) {
    for (const std::string& host : {"127.0.0.1:" + std::to_string(FreePort()), std::string("nohost.invalid")}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Fetch("http://" + host + "/Downloads/GetVersion1.asp"),
                  Error(4001, "Couldn't connect to server '" + host.substr(0, host.find(':')) + "'."));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

TEST_F(CurlHttpTest, ARequestOfItsOwnPostsItsBodyOverHttp10) {
    const InternetHandle session = transport.OpenSession("agent", INTERNET_OPEN_TYPE_PRECONFIG);
    const InternetHandle connection =
        transport.Connect(session, "127.0.0.1", static_cast<std::uint16_t>(port), "", "", INTERNET_SERVICE_HTTP, 0);
    const InternetHandle request = transport.OpenRequest(connection, "POST", "/echo", "HTTP/1.0", 0);
    ASSERT_TRUE(transport.AddRequestHeaders(request, "Content-Type: text/plain\r\n", HTTP_ADDREQ_FLAG_ADD));
    ASSERT_TRUE(transport.AddRequestHeaders(request, "content-type: application/x-www-form-urlencoded\r\n",
                                            HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE));
    ASSERT_TRUE(transport.SendRequest(request, "a=1&b=2"));
    const std::string expected = "POST /echo HTTP/1.0 application/x-www-form-urlencoded|agent|a=1&b=2";
    EXPECT_EQ(transport.QueryContentLength(request), std::to_string(expected.size()));
    EXPECT_EQ(transport.QueryStatusCode(request), "200");
    std::string reply(100, '\0');
    const InternetRead read = transport.ReadFile(request, reply.data(), reply.size());
    EXPECT_EQ(reply.substr(0, read.bytes), expected);
    EXPECT_EQ(transport.ReadFile(request, reply.data(), reply.size()).bytes, 0u);
    transport.CloseHandle(request);
    EXPECT_EQ(transport.ReadFile(request, reply.data(), reply.size()).bytes, 0u);
}

TEST(CurlTransportUrls, CanonicalFormAndParts) {
    CurlTransport transport;
    EXPECT_EQ(transport.CanonicalizeUrl("HTTP://Host.Test/a b/../c?x y#f"), "http://Host.Test/c?x y#f");
    EXPECT_EQ(transport.CanonicalizeUrl("not a url"), std::nullopt);
    const std::optional<UrlParts> parts = transport.CrackUrl("http://me:p%40ss@host.test:8080/a%20b?q=1#top");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme + "|" + parts->host + "|" + parts->user + "|" + parts->password + "|" + parts->path +
                  "|" + parts->extra + "|" + std::to_string(parts->port),
              "http|host.test|me|p@ss|/a b|?q=1#top|8080");
    EXPECT_EQ(transport.CrackUrl("http://host.test")->port, 80);
}

}  // namespace
}  // namespace ostrivane::desktop
