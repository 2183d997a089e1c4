#include <gtest/gtest.h>
#include <httplib.h>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include "runtime/core/EventRecorder.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/io/DownloadQueue.h"
#include "runtime/io/UrlLoader.h"
#include "support/ThreadWait.h"
#include "support/VirtualLoop.h"
#include "support/WorkerWait.h"

using namespace rt;

namespace {

// httplib's stop() does nothing before listen() has begun, after which the
// server would listen for good: a test that ends at once (or a loaded
// machine) could otherwise hang here. Waits for the listening thread first.
void stopWhenListening(httplib::Server& server, std::thread& thread) {
    if (!thread.joinable()) return;
    while (!server.is_running()) std::this_thread::yield();
    server.stop();
    thread.join();
}

// An https server on 127.0.0.1 with a certificate of its own making, which a
// loader trusts only when told to.
class TlsServer {
public:
    TlsServer() : m_dir(makeDir()), m_server(makeCertificate(m_dir).c_str(), (m_dir / "key.pem").c_str()) {}
    ~TlsServer() {
        stopWhenListening(m_server, m_thread);
        std::filesystem::remove_all(m_dir);
    }
    httplib::SSLServer& server() { return m_server; }
    void start() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    bool ready() const { return m_port > 0; }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_port) + path; }
    std::string certificate() const { return (m_dir / "cert.pem").string(); }

private:
    static std::filesystem::path makeDir() {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal. The result is turned into a path before the array goes.
        char pattern[] = "/tmp/tandrel-tls-XXXXXX";
        return ::mkdtemp(pattern);
    }
    static std::string makeCertificate(const std::filesystem::path& dir) {
        const std::string cert = (dir / "cert.pem").string();
        // Clients compare an IP address in the URL with the certificate's IP alternative names, so
        // the address is listed there besides the common name. -nodes leaves the key without a
        // passphrase, which nobody could type in a test.
        const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -days 1 -keyout '" +
                                (dir / "key.pem").string() + "' -out '" + cert + "' 2>/dev/null";
        // ASSERT macros need a function returning void, so the failure is only recorded here and
        // the path is still returned.
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "openssl could not make a certificate";
        return cert;
    }
    // Keep this above m_server: members are initialised in the order of declaration, and the
    // server's certificate is made inside this folder.
    std::filesystem::path m_dir;
    httplib::SSLServer m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Address space of the process, in KiB.
long virtualMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // "VmSize:" has 7 characters, so substr(7) starts at the padding, which stol skips; it then
    // stops at the unit. The result is -1 when there is no such line.
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

// Linux lists one folder per thread under /proc/self/task. The count includes the test server's
// threads, since the server runs in this process.
size_t threadsAlive() {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) n += entry.is_directory() ? 1 : 0;
    return n;
}

// Not a power of two, so a buffer grown by doubling shows.
constexpr size_t PICTURE_BYTES = 3'000'001;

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
        server.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(PICTURE_BYTES, 'p'), "image/png");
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
            m_release.wait(lock, [this] { return m_released; });
            res.set_content("late", "text/plain");
        });
        server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server.Get("/empty-200", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "image/png"); });
        server.Get("/drip", [](const httplib::Request&, httplib::Response& res) {
            // A byte every 250 ms for 2 s: slow but steady, like a weak network.
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 8) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                return sink.write("d", 1);
            });
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // One byte, then nothing until the test ends.
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) return sink.write("s", 1);
                std::unique_lock lock(m_mutex);
                ++m_held;
                m_heldSignal.notify_all();
                m_release.wait(lock, [this] { return m_released; });
                return false;
            });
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
        stopWhenListening(server, m_thread);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Waits for the worker thread's answer (not for time).
    void waitFor(UrlLoader& loader) {
        ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return !loader.busy(); }, "the loader's answer"));
    }
    void waitFor(DownloadQueue& queue) {
        ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return queue.finished(); }, "the queue's answers"));
    }

    // Until the server holds this many stalled answers after their first
    // byte; their requests ending first is a failure at once.
    ::testing::AssertionResult waitForHeld(int count) {
        auto held = [this] {
            std::lock_guard lock(m_mutex);
            return m_held;
        };
        return ThreadWait::until(
            [&] {
                std::unique_lock lock(m_mutex);
                m_heldSignal.wait_for(lock, ThreadWait::POLL, [&] { return m_held >= count; });
            },
            [&] { return held() >= count; }, std::to_string(count) + " answers held by the server", held,
            [&] { return WorkerPool::instance().idle() && held() < count ? "the requests ended" : std::string(); });
    }
    // Until every worker is back: a request abandoned has ended by then, and
    // its post, if it wrongly made one, is run. A cancel that does not end
    // its transfer leaves a worker in it for good: nothing moves then.
    void waitForTheWorkers(const char* what) {
        ASSERT_TRUE(ThreadWait::until(v.loop, [] { return WorkerPool::instance().idle(); }, what));
        v.loop.runTurn();
    }

    VirtualLoop v;
    httplib::Server server;
    int port = 0;
    std::string postedBody, postedType;

private:
    std::mutex m_mutex;
    std::condition_variable m_release, m_heldSignal;
    bool m_released = false;
    int m_held = 0;
    std::thread m_thread;
};

} // namespace

TEST_F(HttpTest, GetAnswersTextOrRaisesTheIOError) {
    struct Case {
        std::string url;
        bool ok;
        std::string data;
    };
    // The rows cover bodies with zero bytes, both sides of the size cap, empty answers, a closed
    // port and schemes the loader must refuse. data is compared only for rows with ok set.
    const std::vector<Case> cases{
        {url("/text"), true, "Hello, \xD0\xBC\xD0\xB8\xD1\x80"},
        {url("/bytes"), true, std::string("\x89PNG\0\xFF", 6)},
        {url("/exact"), true, std::string(UrlLoader::MAX_ANSWER_BYTES, 'e')},
        {url("/missing"), false, ""},
        {url("/big"), false, ""},
        {url("/streamed-big"), false, ""},
        {url("/empty"), true, ""},
        {url("/empty-200"), true, ""},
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
        // Comparing the whole list shows that exactly one event came: no second one, and never
        // both kinds.
        EXPECT_EQ(rec.types(), std::vector<std::string>{c.ok ? UrlLoader::COMPLETE : IOErrorEvent::IO_ERROR}) << c.url;
        if (c.ok) {
            // EXPECT_EQ would print both strings on a mismatch, and the /exact answer is as long
            // as the cap.
            EXPECT_TRUE(loader.data() == c.data) << c.url;
            EXPECT_EQ(rec.events()[0]->target(), &loader);
        }
    }
}

// set_content announces the length, so the loader can reserve once and capacity equals size.
// Doubling from 16 KiB, for example, would pass 2,097,152 and end at 4,194,304 for these 3,000,001
// bytes.
TEST_F(HttpTest, AnAnnouncedLengthSizesTheBufferOnce) {
    UrlLoader loader;
    loader.load(url("/picture"));
    waitFor(loader);
    ASSERT_EQ(loader.data().size(), PICTURE_BYTES);
    EXPECT_EQ(loader.data().capacity(), PICTURE_BYTES); // grown by doubling it would be near twice that
}

TEST_F(HttpTest, PostSendsAFormEncodedBody) {
    UrlLoader loader;
    EventRecorder rec;
    rec.listen(loader, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
    // The value holds characters that mean something in a form body. "a b&c=d" must travel as
    // a%20b%26c%3Dd; a bare & would end the field and start another.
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
    waitForTheWorkers("the abandoned request to end");
    EXPECT_TRUE(rec.events().empty());
}

TEST_F(HttpTest, SlowDownloadsLeaveAPoolThreadForOtherWork) {
    // Every picture hangs until the test ends; a decoding job must still run.
    auto queue = std::make_unique<DownloadQueue>("bannerQueue");
    for (size_t i = 0; i < WorkerPool::THREADS + 2; ++i) queue->append("icon_" + std::to_string(i), url("/slow"));
    queue->load();
    bool ran = false;
    auto poster = v.loop.poster();
    ASSERT_TRUE(WorkerPool::instance().submit([poster, &ran] { poster->post([&ran] { ran = true; }); }));
    ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return ran; }, "the job to get a thread"));
    EXPECT_FALSE(queue->finished());
    queue.reset();
}

TEST_F(HttpTest, DownloadQueueFinishesOnceWithFailedItemsEmpty) {
    DownloadQueue queue("bannerQueue");
    queue.append("icon_1", url("/bytes"));
    // The failing item stands among good ones to show that it neither stops the queue nor raises
    // an event of its own on it.
    queue.append("banner_1", url("/missing"));
    for (int i = 2; i <= 6; ++i) queue.append("icon_" + std::to_string(i), url("/text"));
    EventRecorder rec;
    rec.listen(queue, DownloadQueue::COMPLETE);
    queue.load();
    waitFor(queue);
    // One more turn runs what is still posted, so a second COMPLETE would show up in the list
    // below.
    v.loop.runTurn();
    EXPECT_EQ(rec.types(), std::vector<std::string>{DownloadQueue::COMPLETE});
    EXPECT_EQ(queue.name(), "bannerQueue");
    ASSERT_NE(queue.content("icon_1"), nullptr);
    EXPECT_EQ(*queue.content("icon_1"), DownloadQueue::Bytes("\x89PNG\0\xFF", 6));
    // A failed item and an unknown name both give nullptr, so content() alone cannot tell them
    // apart.
    EXPECT_EQ(queue.content("banner_1"), nullptr);
    EXPECT_EQ(queue.content("unknown"), nullptr);
    ASSERT_NE(queue.content("icon_6"), nullptr);

    // An empty queue completes too, but not inside load(): the event comes with the next turn of
    // the loop, with no time passing.
    DownloadQueue empty("banners");
    EventRecorder emptyRec;
    emptyRec.listen(empty, DownloadQueue::COMPLETE);
    empty.load();
    EXPECT_TRUE(emptyRec.events().empty());
    v.advance(0);
    EXPECT_EQ(emptyRec.count(DownloadQueue::COMPLETE), 1u);
}

TEST_F(HttpTest, TlsIsVerifiedAndNeverLeftForPlainHttp) {
    TlsServer tls;
    tls.server().Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    // tls is captured by reference and the address is built when a request arrives, because the
    // port is not known until start(). The plain server is bound already, so its address can be
    // copied below.
    tls.server().Get("/to-https", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(tls.url("/text")); });
    const std::string plain = url("/text");
    tls.server().Get("/to-http", [plain](const httplib::Request&, httplib::Response& res) { res.set_redirect(plain); });
    tls.start();
    ASSERT_TRUE(tls.ready());

    struct Case {
        std::string path;
        bool trusted;
        bool ok;
        std::string errorPart;
    };
    // /to-https shows that redirects are followed as such, so /to-http fails for its scheme alone.
    const std::vector<Case> cases{
        {"/text", false, false, "certificate"}, // self-signed and not trusted: refused
        {"/text", true, true, ""},
        {"/to-https", true, true, ""},
        {"/to-http", true, false, "Protocol \"http\""}, // a downgrade to plain http: refused
    };
    for (const auto& c : cases) {
        // A new loader per case keeps the authority set for one case from reaching the next.
        UrlLoader loader;
        if (c.trusted) loader.setCertificateAuthority(tls.certificate());
        EventRecorder rec;
        rec.listen(loader, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
        loader.load(tls.url(c.path));
        waitFor(loader);
        ASSERT_EQ(rec.types(), std::vector<std::string>{c.ok ? UrlLoader::COMPLETE : IOErrorEvent::IO_ERROR}) << c.path;
        if (c.ok) {
            EXPECT_EQ(loader.data(), "secret") << c.path;
        } else {
            // The text is checked so that a case refused for another reason, such as a failed
            // connection, does not pass.
            EXPECT_NE(rec.at<IOErrorEvent>(0)->text().find(c.errorPart), std::string::npos) << rec.at<IOErrorEvent>(0)->text();
            EXPECT_TRUE(loader.data().empty()) << c.path;
        }
    }
}

// Every cancel comes while the server holds each answer after its first
// byte and sends nothing more until the test ends: a cancel that waited for
// the answer would never return. The abandoned transfers end by themselves
// (the loaders' own limits are far off), and nothing of theirs arrives.
TEST_F(HttpTest, CancelsDuringADripReturnAtOnceAndSendNothing) {
    EventRecorder rec;
    auto closed = std::make_unique<UrlLoader>();
    auto destroyed = std::make_unique<UrlLoader>();
    UrlLoader restarted;
    for (UrlLoader* loader : {closed.get(), destroyed.get(), &restarted}) {
        loader->setTimeouts(UrlLoader::CONNECT_TIMEOUT_MS, 600000, 600000);
        rec.listen(*loader, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
        loader->load(url("/stall"));
    }
    ASSERT_TRUE(waitForHeld(3));

    closed->close();
    EXPECT_FALSE(closed->busy());
    destroyed.reset();
    restarted.load(url("/text"));
    waitFor(restarted);
    EXPECT_EQ(rec.types(), std::vector<std::string>{UrlLoader::COMPLETE}); // the new request's only
    EXPECT_EQ(rec.events()[0]->target(), &restarted);
    EXPECT_EQ(restarted.data(), "Hello, \xD0\xBC\xD0\xB8\xD1\x80");

    auto queue = std::make_unique<DownloadQueue>("banners");
    for (size_t i = 0; i < DownloadQueue::PARALLEL + 2; ++i) queue->append("b" + std::to_string(i), url("/stall"));
    rec.listen(*queue, DownloadQueue::COMPLETE);
    queue->load();
    ASSERT_TRUE(waitForHeld(3 + static_cast<int>(DownloadQueue::PARALLEL)));
    queue.reset();

    waitForTheWorkers("the abandoned transfers to end");
    EXPECT_EQ(rec.events().size(), 1u);
    closed.reset();
}

TEST_F(HttpTest, AnAnswerThatStopsComingEndsAtTheIdleLimit) {
    EXPECT_EQ(UrlLoader::IDLE_TIMEOUT_MS, 10000);
    UrlLoader loader;
    loader.setTimeouts(1000, 20000, 300);
    EventRecorder rec;
    rec.listen(loader, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
    loader.load(url("/stall"));
    waitFor(loader);
    ASSERT_EQ(rec.types(), std::vector<std::string>{IOErrorEvent::IO_ERROR});
    EXPECT_NE(rec.at<IOErrorEvent>(0)->text().find("no byte for 300 ms"), std::string::npos) << rec.at<IOErrorEvent>(0)->text();

    // A slow answer that keeps coming is not idle.
    rec.clear();
    UrlLoader dripping;
    dripping.setTimeouts(1000, 20000, 5000); // twenty times the gaps, for a busy machine
    rec.listen(dripping, {UrlLoader::COMPLETE, IOErrorEvent::IO_ERROR});
    dripping.load(url("/drip"));
    waitFor(dripping);
    EXPECT_EQ(rec.types(), std::vector<std::string>{UrlLoader::COMPLETE});
    EXPECT_EQ(dripping.data(), std::string(8, 'd'));
}

TEST_F(HttpTest, FourHundredQueuedItemsShareTheFixedWorkers) {
    // The second round is measured: by then the server's threads and the
    // workers exist, with the memory each thread's allocator keeps.
    for (int round = 0; round < 2; ++round) {
        const long memoryBefore = virtualMemoryKiB();
        const size_t threadsBefore = threadsAlive();
        // The pool may still grow to its size (a worker posting its answer is
        // not idle yet when the queue starts the next item); nothing else may.
        const size_t workersToCome = WorkerPool::THREADS - WorkerPool::instance().threadCount();
        DownloadQueue queue("icons");
        for (int i = 0; i < 400; ++i) queue.append("icon_" + std::to_string(i), url("/bytes"));
        queue.load();
        size_t threadsPeak = 0;
        long memoryPeak = 0;
        ASSERT_TRUE(WorkerWait::until(
            v.loop,
            [&] {
                threadsPeak = std::max(threadsPeak, threadsAlive());
                memoryPeak = std::max(memoryPeak, virtualMemoryKiB());
                return queue.finished();
            },
            "the queue's 400 answers"));
        for (int i = 0; i < 400; ++i) ASSERT_NE(queue.content("icon_" + std::to_string(i)), nullptr) << i;
        EXPECT_LE(WorkerPool::instance().threadCount(), WorkerPool::THREADS);
        if (round == 0) continue;
        EXPECT_LE(threadsPeak, threadsBefore + workersToCome);
        // A thread per item kept 8 MiB of stack each until the queue went: over 3 GiB.
        EXPECT_LT(memoryPeak - memoryBefore, 512L * 1024L) << "KiB";
    }
}

// The same answers complete in a bare UrlLoader. In a queue they leave no content, yet the queue
// still finishes and keeps the good picture.
TEST_F(HttpTest, AnEmptyAnswerIsAFailedPicture) {
    DownloadQueue queue("banners");
    queue.append("no_content", url("/empty"));
    queue.append("empty", url("/empty-200"));
    queue.append("picture", url("/bytes"));
    queue.load();
    waitFor(queue);
    EXPECT_EQ(queue.content("no_content"), nullptr);
    EXPECT_EQ(queue.content("empty"), nullptr);
    ASSERT_NE(queue.content("picture"), nullptr);
    EXPECT_EQ(queue.content("picture")->size(), 6u);
}
