/*
 * Carries out HTTP transfers on one background thread through a single libcurl multi handle, which
 * lets transfers share connections. Fetch queues an address with its Transfer and wakes the
 * thread. The loop turns queued entries into easy handles, drives them, records their results in
 * the Transfer and drops those that are finished or aborted. Stop destroys the loop, which joins
 * the thread; a later Fetch makes a new one.
 */
#include "engine/io/transfer.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine::HttpThread {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 10;
constexpr int kIdleMilliseconds = 1000;
constexpr long kFirstErrorStatus = 400;
constexpr long kNotFoundStatus = 404;

}  // namespace

std::string TooLongError(std::uint64_t mostBytes);

namespace {

/// One transfer as the library sees it.
class Download {
public:
    Download(CURLM* multi, const std::string& url, std::shared_ptr<Transfer> shared)
        : multi(multi), easy(curl_easy_init()), transfer(std::move(shared)) {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for its timeouts, which do not go well with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Download::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // A handle that was never added gets no completion message, so it is finished here, and
        // the loop drops it in the same round.
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) Finish(CURLE_FAILED_INIT);
    }
    // The easy handle holds pointers to this object and to errorText, so a Download must stay at
    // one address; the loop keeps it behind a unique_ptr.
    Download(const Download&) = delete;

    ~Download() {
        // libcurl wants a handle taken out of the multi handle before its cleanup. The multi
        // handle still exists here, since Loop frees it after the thread, and the map in Run, are
        // gone.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }

    CURL* Handle() const { return easy; }
    bool IsOver() const { return transfer->finished || transfer->aborted; }

    void Finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        transfer->status = static_cast<int>(status);
        // Checked before `result`, since a refusal by Receive comes back as a mere write error. An
        // error status, unlike the other two failures, keeps the bytes received.
        if (tooLong) {
            transfer->error = TooLongError(*transfer->mostBytes);
            transfer->bytes.clear();
        } else if (result != CURLE_OK) {
            transfer->error = errorText[0] ? errorText : curl_easy_strerror(result);
            transfer->bytes.clear();
        } else if (status >= kFirstErrorStatus) {
            transfer->error = fmt::format("HTTP status {}", status);
            transfer->notFound = status == kNotFoundStatus;
        }
        // This store hands the plain fields over to the main thread, so nothing may be written to
        // them after it.
        transfer->finished = true;
    }

private:
    // libcurl passes 1 as the second argument, so the third is the number of bytes. Returning
    // anything but that number ends the transfer.
    static std::size_t Receive(char* data, std::size_t, std::size_t size, void* self) noexcept {
        Download& download = *static_cast<Download*>(self);
        Transfer& transfer = *download.transfer;
        // Stays negative when the server names no length. With a limit of 100, a declared length
        // of 5000 is refused at the first chunk; with none declared, 90 bytes held and 20 more
        // arriving are refused before the append.
        curl_off_t length = -1;
        curl_easy_getinfo(download.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // An answer that says or shows that it is longer than allowed ends before it takes more memory.
        if (transfer.mostBytes && (transfer.bytes.size() + size > *transfer.mostBytes ||
                                   (length > 0 && static_cast<std::uint64_t>(length) > *transfer.mostBytes))) {
            download.tooLong = true;
            return CURL_WRITEFUNC_ERROR;
        }
        try {
            transfer.bytes.append(data, size);
        } catch (const std::exception&) {
            // No exception may pass through the C library that called this, so running out of
            // memory becomes a failed transfer.
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.expected = length > 0 ? static_cast<std::uint64_t>(length) : 0;
        transfer.received = transfer.bytes.size();
        return size;
    }

    CURLM* multi;
    CURL* easy;
    std::shared_ptr<Transfer> transfer;
    char errorText[CURL_ERROR_SIZE] = {};
    bool tooLong = false;
};

class Loop {
public:
    Loop() : multi(curl_multi_init()), thread(&Loop::Run, this) {}
    Loop(const Loop&) = delete;

    ~Loop() {
        // Set before the wake-up, so that the thread sees it when its poll returns. A wake-up sent
        // while the thread is not polling ends its next poll at once, so it is not lost.
        stopping = true;
        Wake();
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Add(std::string url, std::shared_ptr<Transfer> transfer) {
        const std::lock_guard lock(mutex);
        waiting.emplace_back(std::move(url), std::move(transfer));
        Wake();
    }

    void Wake() { curl_multi_wakeup(multi); }

private:
    using Waiting = std::vector<std::pair<std::string, std::shared_ptr<Transfer>>>;

    Waiting TakeWaiting() {
        const std::lock_guard lock(mutex);
        // Takes the whole list under the lock, so that Fetch is not held up while libcurl works.
        return std::exchange(waiting, {});
    }

    void Run() {
        std::map<CURL*, std::unique_ptr<Download>> downloads;
        while (!stopping) {
            for (auto& [url, transfer] : TakeWaiting()) {
                auto download = std::make_unique<Download>(multi, url, std::move(transfer));
                CURL* const handle = download->Handle();
                downloads.emplace(handle, std::move(download));
            }

            int count = 0;
            curl_multi_perform(multi, &count);
            // Messages are handled before anything is erased, because at() needs the entry of the
            // handle to be in the map still.
            while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
                if (message->msg == CURLMSG_DONE) downloads.at(message->easy_handle)->Finish(message->data.result);
            }
            std::erase_if(downloads, [](const auto& entry) { return entry.second->IsOver(); });
            // Sleeps until a socket is ready, a wake-up comes or the time is up.
            curl_multi_poll(multi, nullptr, 0, kIdleMilliseconds, nullptr);
        }
    }

    CURLM* multi;
    std::mutex mutex;
    Waiting waiting;
    std::atomic<bool> stopping = false;
    // Declared last, because Run starts at once and uses the members above.
    std::thread thread;
};

std::unique_ptr<Loop>& Running() {
    // The library is set up first, so that at exit the thread ends before the TLS library goes.
    [[maybe_unused]] static const CURLcode setUp = curl_global_init(CURL_GLOBAL_DEFAULT);
    static std::unique_ptr<Loop> loop;
    return loop;
}

}  // namespace

std::string TooLongError(std::uint64_t mostBytes) {
    return fmt::format("the answer is longer than the {} bytes expected", mostBytes);
}

void Fetch(std::string url, std::shared_ptr<Transfer> transfer) {
    if (!Running()) Running() = std::make_unique<Loop>();
    Running()->Add(std::move(url), std::move(transfer));
}

void Wake() {
    if (Running()) Running()->Wake();
}

void Stop() {
    // Waits for the thread to end. A transfer dropped unfinished never gets `finished` set.
    Running().reset();
}

}  // namespace engine::HttpThread
