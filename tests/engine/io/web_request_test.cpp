/*
 * Checks WebRequest against local HTTP and HTTPS servers and against files on disk. Servers answer
 * on threads of their own, while a request completes on the test's thread as frames are stepped,
 * which Fetch does until IsDone(). The tests cover progress, size limits, aborts, redirects and
 * certificates, and a failed request must give no bytes.
 */
#include "engine/io/web_request.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <future>
#include <thread>

#include "support/engine/harness.h"

namespace engine {
namespace {

// The servers' long answers are two of these, so 1000 of 2000 bytes is a progress of exactly 0.5.
const std::string kHalf(1000, 'x');

std::shared_ptr<WebRequest> Fetch(const std::string& address, std::optional<std::uint64_t> mostBytes = {}) {
    const auto request = WebRequest::SendLimited(address, mostBytes);
    // Even a local file is not done at once: completion waits for a frame, so a caller can still
    // attach its callback.
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(test::StepUntil([&] { return request->IsDone(); }));
    return request;
}

// Runs a server on a free loopback port for the length of one test. Handlers run on the server's
// threads, and "/slow" blocks there until the test fulfils or drops the promise.
class Http : public testing::Test {
protected:
    Http() {
        server.Get("/hello", [](const auto&, auto& answer) { answer.set_content("hello", "text/plain"); });
        server.Get("/moved", [](const auto& asked, auto& answer) { answer.set_redirect(asked.get_param_value("to")); });
        // The comma expression waits and then gives true. The future is shared, so several
        // requests may wait on it, and once it is released later ones pass without waiting.
        ServeHalves("/slow", [this] { return secondHalf.wait(), true; });
        ServeHalves("/cut", [] { return false; });
        // The port must be known before the thread starts, since Url() builds its addresses from
        // it.
        port = server.bind_to_any_port("127.0.0.1");
        server.set_keep_alive_max_count(1);
        // The constructor returns only once the server runs, so a test cannot send too early and
        // the destructor has a running server to stop.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~Http() override {
        // Giving up the promise frees a handler that still waits.
        release = {};
        // Listening must end before the join, which would otherwise wait forever.
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    /// Sends one half, and the other if `goOn` says so.
    void ServeHalves(const std::string& path, std::function<bool()> goOn) {
        server.Get(path, [goOn](const httplib::Request&, httplib::Response& answer) {
            answer.set_content_provider(2 * kHalf.size(), "text/plain",
                                        [goOn](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                            // At offset 0 goOn is not asked, so the first half
                                            // goes out at once. A false at offset 1000 ends the
                                            // answer although 2000 bytes were announced, which the
                                            // client sees as a cut connection.
                                            return (offset == 0 || goOn()) && sink.write(kHalf.data(), kHalf.size());
                                        });
        });
    }

    std::promise<void> release;
    // Members are initialised in the order of their declaration, so this must stay below the
    // promise it takes its future from.
    std::shared_future<void> secondHalf = release.get_future();
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(Http, BytesMoveWithoutFramesAndShowAsProgress) {
    // Received() grows without a step because the transfer runs off the main thread; the loop
    // below would hang if bytes moved only in frames.
    const auto request = WebRequest::Send(Url("/slow"));
    while (request->Received() < kHalf.size()) std::this_thread::yield();
    test::Step();
    EXPECT_EQ(request->Progress(), 0.5f);
    EXPECT_FALSE(request->IsDone());

    release.set_value();
    ASSERT_TRUE(test::StepUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Bytes(), kHalf + kHalf);
}

TEST_F(Http, AnErrorStatusAndACutConnectionFail) {
    const auto absent = Fetch(Url("/absent"));
    EXPECT_TRUE(absent->Failed());
    // A 404 is a complete answer, yet it counts as failed.
    EXPECT_EQ(absent->Status(), 404);

    const auto cut = Fetch(Url("/cut"));
    EXPECT_TRUE(cut->Failed());
    // The first 1000 bytes did arrive, but a partial body is not handed out.
    EXPECT_EQ(cut->Bytes(), "");
}

TEST_F(Http, AnAnswerLongerThanAllowedFailsBeforeItEnds) {
    // "/slow" says that 2000 bytes come and sends the second half only when released, which this test never does.
    for (const std::string path : {"/slow", "/hello"}) {
        const auto request = Fetch(Url(path), 4);
        EXPECT_EQ(request->Error(), "the answer is longer than the 4 bytes expected") << path;
        EXPECT_EQ(request->Bytes(), "");
    }
    // An answer exactly as long as the limit passes: 5 bytes with a limit of 5.
    EXPECT_EQ(Fetch(Url("/hello"), 5)->Bytes(), "hello");

    const test::TempDir folder;
    const std::string file = folder.Write("a.txt", "text");
    // The limit holds for files as well as for HTTP.
    EXPECT_EQ(Fetch(file, 3)->Error(), "the answer is longer than the 3 bytes expected");
    EXPECT_EQ(Fetch(file, 4)->Bytes(), "text");
}

TEST_F(Http, AbortCompletesOnceAndLeavesOthersAlone) {
    const auto request = WebRequest::Send(Url("/slow"));
    int completions = 0;
    request->Then([&] { ++completions; });
    ASSERT_TRUE(test::StepUntil([&] { return request->Received() > 0; }));
    request->Abort();
    EXPECT_TRUE(request->Failed());

    // Frees the blocked handler, so that late data for the aborted request could still arrive
    // while Fetch steps frames. The callback must have run once all the same.
    release.set_value();
    EXPECT_EQ(Fetch(Url("/hello"))->Bytes(), "hello");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->Bytes(), "");
}

TEST_F(Http, RedirectsNeverLeaveHttp) {
    EXPECT_EQ(Fetch(Url("/moved?to=/hello"))->Bytes(), "hello");

    const test::TempDir folder;
    // The target exists and can be read, so only the refusal to leave HTTP can make this fail.
    const auto request = Fetch(Url("/moved?to=file://" + folder.Write("secret", "secret").string()));
    EXPECT_TRUE(request->Failed());
    EXPECT_EQ(request->Bytes(), "");
}

/// Serves "hello" over TLS with a certificate that no authority signed.
class SelfSigned {
public:
    SelfSigned() {
        EVP_PKEY* key = EVP_EC_gen("prime256v1");
        X509* certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Naming the subject as its own issuer makes the certificate self-signed.
        X509_set_issuer_name(certificate, name);
        // The signature covers the fields set above, so it has to come after them.
        X509_sign(certificate, key, EVP_sha256());
        server = std::make_unique<httplib::SSLServer>(certificate, key);
        // The server's TLS context holds references of its own, so the local ones can be given up
        // here.
        X509_free(certificate);
        EVP_PKEY_free(key);

        server->Get("/hello", [](const auto&, auto& answer) { answer.set_content("hello", "text/plain"); });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::yield();
    }

    ~SelfSigned() {
        server->stop();
        thread.join();
    }

    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

TEST(HttpsRequest, RefusesACertificateThatNoAuthoritySigned) {
    const SelfSigned server;
    // A server without a working certificate would fail the request too, and the test would pass
    // for the wrong reason.
    ASSERT_TRUE(server.server->is_valid());
    const auto request = Fetch("https://127.0.0.1:" + std::to_string(server.port) + "/hello");
    EXPECT_TRUE(request->Failed());
    EXPECT_EQ(request->Bytes(), "");
    EXPECT_THAT(request->Error(), testing::HasSubstr("certificate"));
}

TEST(FileRequest, TakesThePathAsItStandsAndTellsAbsentFromUnreadable) {
    const test::TempDir folder;
    // In a URL, "%20" would be decoded and "#" and "?" would end the path; here they are part of
    // the file's name.
    const std::string path = folder.Write("a%20b #?.txt", "text");
    EXPECT_EQ(Fetch("file://" + path)->Bytes(), "text");
    EXPECT_EQ(Fetch(path)->Bytes(), "text");

    // Differs from the written name only in case, so it is absent on a case-sensitive file system.
    const auto absent = Fetch(folder.Path() / "A%20B #?.txt");
    EXPECT_TRUE(absent->Failed());
    EXPECT_TRUE(absent->NotFound());

    // A folder exists but cannot be read as a file, so the request fails without NotFound().
    const auto unreadable = Fetch(folder.Path());
    EXPECT_TRUE(unreadable->Failed());
    EXPECT_FALSE(unreadable->NotFound());
}

}  // namespace
}  // namespace engine
