#include <gtest/gtest.h>
#include <httplib.h>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include "runtime/core/EventRecorder.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/io/DownloadQueue.h"
#include "runtime/io/UrlLoader.h"
#include "support/VirtualLoop.h"

using namespace rt;

namespace {

// A real server on 127.0.0.1 with the answers the cases need.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1", 1); // a proxy of the machine must not take the loopback requests
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Hello, \xD0\xBC\xD0\xB8\xD1\x80", "text/plain; charset=utf-8");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\x89PNG\0\xFF", 6), "image/png");
        });
        server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            postedBody = req.body;
            postedType = req.get_header_value("Content-Type");
            res.set_content("got " + req.get_param_value("list"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(UrlLoader::MAX_ANSWER_BYTES, 'e'), "application/octet-stream");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(UrlLoader::MAX_ANSWER_BYTES + 1, 'b'), "application/octet-stream");
        });
        server.Get("/streamed-big", [](const httplib::Request&, httplib::Response& res) {
            // No length announced: the cap must stop it while it streams.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset > 3 * UrlLoader::MAX_ANSWER_BYTES) {
                    sink.done();
                    return true;
                }
                std::string chunk(1 << 16, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            m_release.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
            res.set_content("late", "text/plain");
        });
        server.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // Bound already, so connections wait in the backlog until it listens.
        m_thread = std::thread([this] { server.listen_after_bind(); });
    }

    void TearDown() override {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        server.stop();
        m_thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Waits for the worker thread's answer (not for time).
    void waitFor(UrlLoader& loader) {
        while (loader.busy()) ASSERT_TRUE(v.loop.waitForPosted(std::chrono::milliseconds(20000)));
    }

    VirtualLoop v;
    httplib::Server server;
    int port = 0;
    std::string postedBody, postedType;

private:
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
    std::thread m_thread;
};

} // namespace

TEST_F(HttpTest, GetAnswersTextOrRaisesTheIOError) {
    struct Case {
        std::string url;
        bool ok;
        std::string data;
    };
    const std::vector<Case> cases{
        {url("/text"), true, "Hello, \xD0\xBC\xD0\xB8\xD1\x80"},
        {url("/bytes"), true, std::string("\x89PNG\0\xFF", 6)},
        {url("/exact"), true, std::string(UrlLoader::MAX_ANSWER_BYTES, 'e')},
        {url("/missing"), false, ""},
        {url("/big"), false, ""},
        {url("/streamed-big"), false, ""},
        {url("/redirect-to-file"), false, ""},
        {"http://127.0.0.1:1/closed", false, ""},
        {"", false, ""},
        {"file:///etc/hostname", false, ""},
        {"ftp://127.0.0.1/x", false, ""},
    };
    for (const auto& c : cases) {
        UrlLoader loader;
        EventRecorder rec;
        rec.listen(loader, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
        loader.load(c.url);
        EXPECT_TRUE(rec.events().empty()); // never synchronous
        waitFor(loader);
        EXPECT_EQ(rec.types(), std::vector<std::string>{c.ok ? UrlLoader::COMPLETE : IOErrorEvent::IO_ERROR}) << c.url;
        if (c.ok) {
            EXPECT_TRUE(loader.data() == c.data) << c.url;
            EXPECT_EQ(rec.events()[0]->target(), &loader);
        }
    }
}

TEST_F(HttpTest, PostSendsAFormEncodedBody) {
    UrlLoader loader;
    EventRecorder rec;
    rec.listen(loader, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
    const std::string xml = "<root><udid>a b&c=d</udid><schema>qv-x</schema></root>";
    loader.post(url("/form"), {{"list", xml}});
    waitFor(loader);
    ASSERT_EQ(rec.types(), std::vector<std::string>{UrlLoader::COMPLETE});
    EXPECT_EQ(loader.data(), "got " + xml);
    EXPECT_EQ(postedBody, "list=%3Croot%3E%3Cudid%3Ea%20b%26c%3Dd%3C%2Fudid%3E%3Cschema%3Eqv-x%3C%2Fschema%3E%3C%2Froot%3E");
    EXPECT_EQ(postedType, "application/x-www-form-urlencoded");
}

TEST_F(HttpTest, ASlowAnswerTimesOutAndAClosedLoaderSendsNothing) {
    EXPECT_EQ(UrlLoader::CONNECT_TIMEOUT_MS, 10000);
    EXPECT_EQ(UrlLoader::TOTAL_TIMEOUT_MS, 30000);
    UrlLoader loader;
    loader.setTimeouts(1000, 300);
    EventRecorder rec;
    rec.listen(loader, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
    loader.load(url("/slow"));
    waitFor(loader);
    EXPECT_EQ(rec.types(), std::vector<std::string>{IOErrorEvent::IO_ERROR});

    rec.clear();
    UrlLoader abandoned;
    rec.listen(abandoned, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
    abandoned.load(url("/text"));
    abandoned.close();
    EXPECT_FALSE(abandoned.busy());
    v.loop.waitForPosted(std::chrono::milliseconds(200));
    EXPECT_TRUE(rec.events().empty());
}

TEST_F(HttpTest, DownloadQueueFinishesOnceWithFailedItemsEmpty) {
    DownloadQueue queue("bannerQueue");
    queue.append("icon_1", url("/bytes"));
    queue.append("banner_1", url("/missing"));
    for (int i = 2; i <= 6; ++i) queue.append("icon_" + std::to_string(i), url("/text"));
    EventRecorder rec;
    rec.listen(queue, DownloadQueue::COMPLETE);
    queue.load();
    while (!queue.finished()) ASSERT_TRUE(v.loop.waitForPosted(std::chrono::milliseconds(20000)));
    v.loop.runTurn();
    EXPECT_EQ(rec.types(), std::vector<std::string>{DownloadQueue::COMPLETE});
    EXPECT_EQ(queue.name(), "bannerQueue");
    ASSERT_NE(queue.content("icon_1"), nullptr);
    EXPECT_EQ(*queue.content("icon_1"), (DownloadQueue::Bytes{0x89, 'P', 'N', 'G', 0x00, 0xFF}));
    EXPECT_EQ(queue.content("banner_1"), nullptr);
    EXPECT_EQ(queue.content("unknown"), nullptr);
    ASSERT_NE(queue.content("icon_6"), nullptr);

    DownloadQueue empty("banners");
    EventRecorder emptyRec;
    emptyRec.listen(empty, DownloadQueue::COMPLETE);
    empty.load();
    EXPECT_TRUE(emptyRec.events().empty());
    v.advance(0);
    EXPECT_EQ(emptyRec.count(DownloadQueue::COMPLETE), 1u);
}

TEST_F(HttpTest, TlsCertificatesAreVerified) {
    char pattern[] = "/tmp/tandrel-tls-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    const auto cert = dir / "cert.pem", key = dir / "key.pem";
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout '" +
                            key.string() + "' -out '" + cert.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    tls.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    const int tlsPort = tls.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { tls.listen_after_bind(); });

    UrlLoader loader;
    EventRecorder rec;
    rec.listen(loader, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
    loader.load("https://127.0.0.1:" + std::to_string(tlsPort) + "/text"); // self-signed: refused
    waitFor(loader);
    tls.stop();
    serving.join();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(rec.types(), std::vector<std::string>{IOErrorEvent::IO_ERROR});
    EXPECT_NE(rec.at<IOErrorEvent>(0)->text().find("certificate"), std::string::npos) << rec.at<IOErrorEvent>(0)->text();
    EXPECT_TRUE(loader.data().empty());
}
