/*
 * Gives network tests local endpoints: one that records posts and gives a scripted answer, and one
 * that drops each connection. Both get a free port from the system and finish setting up in the
 * constructor, so url() can be used at once, and both join their thread in the destructor. The
 * test thread changes the answer while the server's thread serves, so that state is atomic or
 * under a mutex. StepUntil lets a world run on until such an exchange shows its effect.
 */
#pragma once

#include "engine/core/World.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A real HTTP server on 127.0.0.1 at a free port, run on its own thread, that records every
// request it receives and answers as the test says.
class LoopbackServer
{
public:
    struct Received
    {
        std::string path;
        std::string body;
        std::string contentType;
        int status = 0; // what it was answered
    };

    LoopbackServer()
    {
        // The pattern matches any path, so a POST is recorded wherever it was sent.
        m_server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        });
        // Binding comes before the thread, so the port is known before anyone asks for a URL.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() has an effect only on a running server; without this wait a very short test could
        // stop too early and then hang in join().
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer()
    {
        // Stopping makes listen_after_bind return, which lets the join end.
        m_server.stop();
        m_thread.join();
    }

    std::string url(const std::string& path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // How the next requests are answered.
    void SetStatus(int status) { m_status = status; }
    void SetResponse(std::string body)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_response = std::move(body);
    }
    // Answers only after this long.
    void SetDelay(std::chrono::milliseconds delay) { m_delayMs = static_cast<int>(delay.count()); }

    std::vector<Received> received() const
    {
        // The caller gets a copy, which it can walk while further requests come in.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }
    size_t receivedCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received.size();
    }

private:
    void Answer(const httplib::Request& request, httplib::Response& response)
    {
        {
            // Recorded before the delay and with the lock released again, so a test can see a
            // request whose answer is still pending.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.push_back(
                {request.path, request.body, request.get_header_value("Content-Type"), m_status.load()});
        }
        if (m_delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs.load()));
        std::lock_guard<std::mutex> lock(m_mutex);
        response.status = m_status;
        response.set_content(m_response, "application/json");
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<int> m_status{200};
    std::atomic<int> m_delayMs{0};
    // Guards m_response and m_received; mutable because the const readers lock it too.
    mutable std::mutex m_mutex;
    std::string m_response = "{}";
    std::vector<Received> m_received;
};

// The text of an application/x-www-form-urlencoded body.
inline std::string FormDecode(const std::string& text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // "a%3Db+c" becomes "a=b c". A '%' without two characters after it is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size())
        {
            decoded.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        }
        else
            decoded.push_back(text[i] == '+' ? ' ' : text[i]);
    }
    return decoded;
}

// A loopback port that accepts connections and closes them at once, answering nothing.
class ClosingServer
{
public:
    ClosingServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which asks the system for a free one; getsockname then tells which
        // it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_socket, 8);
        m_thread = std::thread([this] {
            while (!m_stop)
            {
                // Blocks until a client comes or the destructor shuts the socket down, when it
                // returns a negative value.
                const int client = ::accept(m_socket, nullptr, nullptr);
                if (client >= 0)
                    ::close(client);
            }
        });
    }
    ~ClosingServer()
    {
        // Set before the shutdown, so the woken thread sees it and leaves its loop instead of
        // accepting again.
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Steps the world (with real time passing) until `done` holds or `seconds` of real time are gone.
inline bool StepUntil(engine::World& world, const std::function<bool()>& done, float seconds = 5.0f)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!done())
    {
        // Checked after done(), so a condition that already holds succeeds without a step.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Each step is 1/60 s after a 2 ms sleep, so world time can outrun real time: 5 s allow at
        // most about 2500 steps, some 41 s in the world.
        world.Step(1.0f / 60.0f);
    }
    return true;
}
