/*
 * Checks a request's URL and method on the calling thread, then passes it to a worker thread that
 * drives libcurl. Send keeps the callback on its own side under the request's id; only the id and
 * the request cross over, so no callback runs on the worker. Responses wait in the worker until
 * DeliverCompleted takes them and matches ids to callbacks. One mutex guards what both threads
 * touch: the stop flag, the queue and the finished list. The browser build swaps in a worker
 * without a thread that fails each request.
 */
#include "engine/platform/Http.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#if !defined(__EMSCRIPTEN__)
#include <curl/curl.h>
#endif

namespace engine {

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so the lambda takes each byte
    // as unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsLoopbackHost(std::string_view host)
{
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.substr(0, 4) != "127.")
        return false;
    int parts = 2; // "127" and the part being read
    bool digit = false;
    for (char c : host.substr(4))
    {
        if (c == '.')
        {
            if (!digit)
                return false;
            ++parts;
            digit = false;
        }
        else if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else
            return false;
    }
    return parts == 4 && digit;
}

// Returns false so that a check can give its reason and leave in one statement; a null error drops
// the reason.
bool Refuse(std::string* error, const char* why)
{
    if (error != nullptr)
        *error = why;
    return false;
}

#if !defined(__EMSCRIPTEN__)
void GlobalInit()
{
    // The flag is shared by the whole process, so however many workers are made, libcurl is set up
    // once, before the first handle.
    static std::once_flag s_once;
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
#endif

} // namespace

bool Http::IsAllowedUrl(std::string_view url, std::string* error)
{
    const std::string lower = Lower(url);
    bool secure = false;
    size_t authority = 0;
    if (lower.rfind("https://", 0) == 0)
    {
        secure = true;
        authority = 8;
    }
    else if (lower.rfind("http://", 0) == 0)
        authority = 7;
    else
        return Refuse(error, "the URL is not http:// or https://");
    const size_t end = lower.find_first_of("/?#", authority);
    const std::string_view hostPort = std::string_view(lower).substr(
        authority, end == std::string::npos ? std::string::npos : end - authority);
    if (hostPort.empty())
        return Refuse(error, "the URL names no host");
    if (hostPort.find('@') != std::string_view::npos)
        return Refuse(error, "the URL carries a user name");
    for (char c : url)
    {
        // The cast keeps bytes above 127 from counting as negative and so as control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == 127)
            return Refuse(error, "the URL holds blanks or control characters");
    }
    std::string_view host = hostPort;
    if (host.front() == '[')
    {
        const size_t close = host.find(']');
        if (close == std::string_view::npos)
            return Refuse(error, "the URL's host is malformed");
        // The brackets stay on because IsLoopbackHost compares with "[::1]", and the colons inside
        // them are not taken for a port.
        host = host.substr(0, close + 1);
    }
    else if (const size_t colon = host.find(':'); colon != std::string_view::npos)
        host = host.substr(0, colon);
    if (host.empty())
        return Refuse(error, "the URL names no host");
    if (!secure && !IsLoopbackHost(host))
        return Refuse(error, "plain HTTP is only allowed to loopback hosts; use https://");
    return true;
}

std::string Http::FormEncode(std::string_view text)
{
    static const char* HEX = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3 / 2);
    for (unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            encoded.push_back(static_cast<char>(c));
        else
        {
            // A space is 32: 32 >> 4 is 2 and 32 & 15 is 0, giving %20. A multi-byte character
            // gets one such group per byte.
            encoded.push_back('%');
            encoded.push_back(HEX[c >> 4]);
            encoded.push_back(HEX[c & 15]);
        }
    }
    return encoded;
}

#if !defined(__EMSCRIPTEN__)
// The worker thread: one curl multi handle running every queued request at once.
class Http::Worker
{
public:
    Worker()
    {
        GlobalInit();
        m_multi = curl_multi_init();
        // Started last, because Run uses m_multi at once.
        m_thread = std::thread([this] { Run(); });
    }

    ~Worker()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        // Ends the poll in Run at once instead of after up to a second. The join must come before
        // the cleanup, as Run uses the multi handle until it returns.
        curl_multi_wakeup(m_multi);
        m_thread.join();
        curl_multi_cleanup(m_multi);
    }

    void Queue(uint64_t id, HttpRequest request)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queued.push_back({id, std::move(request)});
        }
        // Without the wake-up a new request could wait for the poll's one-second limit.
        curl_multi_wakeup(m_multi);
    }

    std::vector<std::pair<uint64_t, HttpResponse>> TakeFinished()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::pair<uint64_t, HttpResponse>> finished;
        finished.swap(m_finished);
        return finished;
    }

private:
    // Lives on the heap because libcurl keeps pointers to it and to the request's body; growing
    // m_running moves only the unique_ptr.
    struct Transfer
    {
        uint64_t id = 0;
        HttpRequest request;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string received;
        bool tooLarge = false;
    };

    static size_t OnData(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // A response of exactly maxResponseBytes still fits. The flag lets Finish tell this abort
        // from other write errors.
        if (transfer->received.size() + bytes > transfer->request.maxResponseBytes)
        {
            transfer->tooLarge = true;
            return 0; // aborts the transfer
        }
        transfer->received.append(data, bytes);
        return bytes;
    }

    void Start(uint64_t id, HttpRequest request)
    {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = id;
        transfer->request = std::move(request);
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        const HttpRequest& r = transfer->request;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect could lead to a URL that IsAllowedUrl has not seen; the 3xx answer ends as an
        // error in Finish instead.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!r.caFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, r.caFile.c_str());
        // Keeps libcurl from using signals for timeouts, which does not work in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // At least 1 ms, since libcurl takes 0 as no limit at all; 10 seconds become 10000.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::max(r.timeoutSeconds, 0.001f) * 1000.0f));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        if (!Lower(r.url).starts_with("https://"))
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "*"); // loopback: never through a proxy
        if (r.method == "POST")
        {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // With the size given, the body may contain zero bytes. libcurl does not copy the
            // body, so it must stay in the Transfer until the handle is gone.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        }
        else
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        for (const auto& [name, value] : r.headers)
            transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
        // No "Expect: 100-continue" round trip before a body.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(m_multi, easy);
        m_running.push_back(std::move(transfer));
    }

    void Finish(CURL* easy, CURLcode result)
    {
        auto it = std::find_if(m_running.begin(), m_running.end(),
                               [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
        if (it == m_running.end())
            return;
        Transfer& transfer = **it;
        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        // Tested first, because the abort in OnData also makes result an error, with a less useful
        // text.
        if (transfer.tooLarge)
            response.error =
                "the response is larger than " + std::to_string(transfer.request.maxResponseBytes) + " bytes";
        else if (result != CURLE_OK)
            response.error = curl_easy_strerror(result); // libcurl's detailed text names the host

        else if (response.status < 200 || response.status > 299)
            response.error = "HTTP status " + std::to_string(response.status);
        response.ok = response.error.empty();
        // Failed requests keep their body too: what a 500 sent, or the part received before an
        // abort.
        response.body = std::move(transfer.received);
        // The handle leaves the multi handle before it is cleaned up, and the header list is freed
        // last because the handle refers to it.
        curl_multi_remove_handle(m_multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer.headers);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished.emplace_back(transfer.id, std::move(response));
        }
        // Destroys the Transfer that `transfer` refers to, so nothing may use it after this.
        m_running.erase(it);
    }

    void Run()
    {
        for (;;)
        {
            std::deque<std::pair<uint64_t, HttpRequest>> queued;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop)
                    break;
                // Taking the whole queue at once keeps the lock short: Queue never waits while
                // transfers are being set up.
                queued.swap(m_queued);
            }
            for (auto& [id, request] : queued)
                Start(id, std::move(request));
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &left))
            {
                // Finish removes the handle, which makes the message invalid, so it gets copies of
                // the handle and the result.
                if (message->msg == CURLMSG_DONE)
                    Finish(message->easy_handle, message->data.result);
            }
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
        // Transfers cut off by the stop are freed without a response.
        for (auto& transfer : m_running)
        {
            curl_multi_remove_handle(m_multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            curl_slist_free_all(transfer->headers);
        }
        m_running.clear();
    }

    CURLM* m_multi = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    bool m_stop = false;
    std::deque<std::pair<uint64_t, HttpRequest>> m_queued;
    std::vector<std::pair<uint64_t, HttpResponse>> m_finished;
    std::vector<std::unique_ptr<Transfer>> m_running; // worker thread only
};
#else
// The browser build has no HTTP client: every request ends at once, undelivered, as on a network
// that is down, so what callers wanted to send stays with them (analytics keep their local store).
class Http::Worker
{
public:
    // The response waits for TakeFinished, so here too the callback runs from DeliverCompleted and
    // not inside Send.
    void Queue(uint64_t id, HttpRequest request)
    {
        HttpResponse response;
        response.error = "no HTTP client in the browser build";
        m_finished.emplace_back(id, std::move(response));
    }

    std::vector<std::pair<uint64_t, HttpResponse>> TakeFinished() { return std::exchange(m_finished, {}); }

private:
    std::vector<std::pair<uint64_t, HttpResponse>> m_finished;
};
#endif

Http::Http(World& world) {}

// Defined here because destroying the unique_ptr needs the complete Worker type.
Http::~Http() = default;

uint64_t Http::Send(HttpRequest request, Callback callback, std::string* error)
{
    if (!IsAllowedUrl(request.url, error))
        return 0;
    if (request.method != "POST" && request.method != "GET")
    {
        if (error != nullptr)
            *error = "unknown method \"" + request.method + "\"";
        return 0;
    }
    // The thread is made on the first accepted request; without one there is none.
    if (!m_worker)
        m_worker = std::make_unique<Worker>();
    const uint64_t id = m_nextId++;
    m_callbacks.emplace_back(id, std::move(callback));
    ++m_pending;
    m_worker->Queue(id, std::move(request));
    return id;
}

size_t Http::DeliverCompleted()
{
    if (!m_worker || m_pending == 0)
        return 0;
    auto finished = m_worker->TakeFinished();
    for (auto& [id, response] : finished)
    {
        auto it = std::find_if(m_callbacks.begin(), m_callbacks.end(),
                               [id = id](const auto& entry) { return entry.first == id; });
        // An earlier callback in this loop may have called OnWorldShutdown, which empties the
        // list.
        if (it == m_callbacks.end())
            continue;
        // Moved out and erased before the call, because the callback may call Send, which can grow
        // m_callbacks and invalidate `it`.
        Callback callback = std::move(it->second);
        m_callbacks.erase(it);
        --m_pending;
        if (callback)
            callback(response);
    }
    return finished.size();
}

void Http::OnWorldShutdown()
{
    // Joins the worker thread first. m_nextId is not reset, so ids are not used twice.
    m_worker.reset();
    m_callbacks.clear();
    m_pending = 0;
}

} // namespace engine
