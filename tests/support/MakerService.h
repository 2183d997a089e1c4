/*
 * Forks a Python service for the life of the object and talks to it through a temporary directory
 * that holds the fixtures copy, the port file and the request record. The constructor blocks until
 * the port file yields a number, so the URL is complete once construction succeeds. After that,
 * tests change what the service answers by writing under the fixtures and learn what it was asked
 * by rereading the record. The destructor stops the process, then deletes the directory.
 */
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <nlohmann/json.hpp>

// tools/maker-service run on 127.0.0.1 with a free port, on a copy of its
// fixtures that a test may change (the service reads them at every request).
class MakerService {
public:
    MakerService() {
        char pattern[] = "/tmp/tandrel-maker-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
        m_dir = ::mkdtemp(pattern);
        const std::filesystem::path source = std::filesystem::path(TANDREL_SOURCE_DIR) / "tools/maker-service";
        std::filesystem::copy(source / "fixtures", fixtures(), std::filesystem::copy_options::recursive);
        const std::string script = (source / "maker_service.py").string(), folder = fixtures().string(),
                          portFile = (m_dir / "port").string(), record = (m_dir / "record").string();
        ::setenv("no_proxy", "127.0.0.1", 1);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::execlp("python3", "python3", script.c_str(), "--port", "0", "--fixtures", folder.c_str(), "--port-file",
                     portFile.c_str(), "--record", record.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Until it says its port, as long as it runs (a minute at most).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (m_port == 0 && std::chrono::steady_clock::now() < giveUp) {
            int status = 0;
            // WNOHANG makes this return 0 while the child runs. Once it has ended it is reaped
            // here, and -1 keeps the destructor from signalling a pid that is no longer ours.
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                ADD_FAILURE() << "the maker service ended at start-up";
                return;
            }
            // While the file is missing or empty the read fails and the port stays 0, which keeps
            // the loop going.
            std::ifstream in(m_dir / "port");
            in >> m_port;
            if (m_port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (m_port == 0) ADD_FAILURE() << "the maker service never said its port";
    }
    ~MakerService() {
        // The guard matters: kill with -1 would signal every process the user may signal. Waiting
        // afterwards ensures the service has ended before its directory goes.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::filesystem::remove_all(m_dir);
    }

    // The WEB_SERVICE_URL of this service.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/app/api/"; }
    std::filesystem::path fixtures() const { return m_dir / "fixtures"; }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((fixtures() / relative).parent_path());
        std::ofstream(fixtures() / relative, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string& relative) const {
        std::ifstream in(fixtures() / relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Hostile answers by path prefix ("pictures/owl", "bannercollection/"):
    // "fail", "garbage", "truncate", "slow:SECONDS", "redirect:URL", "refuse".
    void setModes(const nlohmann::json& modes) const { write("modes.json", modes.dump()); }
    // Every request so far: {"method", "path", "query", "form"}.
    std::vector<nlohmann::json> requests() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(m_dir / "record");
        // With exceptions off, a line that is not JSON becomes a discarded value instead of
        // throwing.
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
        return out;
    }
    size_t countPath(const std::string& suffix) const {
        size_t n = 0;
        // The whole path must match: "pictures/owl" counts only "/app/api/pictures/owl", not paths
        // below it.
        for (const auto& r : requests()) n += r["path"].get<std::string>() == "/app/api/" + suffix;
        return n;
    }

private:
    std::filesystem::path m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};
