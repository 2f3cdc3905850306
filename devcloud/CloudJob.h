#pragma once
// One request of the development cloud: the record its caller holds (laid out as the service's
// client library lays out its records) and the work shared with the worker thread that runs it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sky::devcloud {

struct EntryData {
    std::u16string name;
    bool isFolder = false;
    uint64_t size = 0;
};

// The state a request shares with its worker thread; whoever ends last frees it.
class CloudJob {
public:
    explicit CloudJob(int32_t kind, uint32_t serial) : kind(kind), serial(serial) {}

    const int32_t kind;
    const uint32_t serial;
    std::atomic<uint64_t> bytesSent{0};

    // Sleeps up to ms milliseconds (forever for UINT32_MAX); true when the request was cancelled.
    bool Sleep(uint32_t ms);
    bool Cancelled();
    void Cancel();
    void Finish(int32_t code, std::vector<EntryData> entries = {});
    // Waits up to waitMs (negative: until finished); true when finished, with its outcome.
    bool Wait(int32_t waitMs, int32_t& code, std::vector<EntryData>& entries);
    bool Done();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool cancelled_ = false;
    int32_t code_ = 0;
    std::vector<EntryData> entries_;
};

struct FileEntryRecord {
    uint32_t serial;
    uint32_t sizeLow;
    uint32_t sizeHigh;
    uint32_t nameLength;       // 12
    const char16_t* name;      // 16
    uint32_t reserved0[3];
    uint32_t isFolder;         // 32
    uint8_t reserved1[56];
    FileEntryRecord* next;     // 92
};

class RequestRecord;

// What CreateAsyncRequest returns. The first four words are the service's layout.
struct RequestHeader {
    uint32_t magic;            // 0
    int32_t kind;              // 4
    int32_t code;              // 8
    FileEntryRecord* first;    // 12
    RequestRecord* owner;      // 16
};

class RequestRecord {
public:
    static constexpr uint32_t kMagic = 0x51524B53;  // "SKRQ"

    RequestRecord(int32_t kind, uint32_t serial);
    RequestHeader header;
    std::shared_ptr<CloudJob> job;
    bool started = false;
    bool resultRead = false;

    // Copies a finished job's outcome into the header; builds the entry chain once.
    void Publish(int32_t code, const std::vector<EntryData>& entries);

private:
    std::vector<std::u16string> names_;
    std::vector<FileEntryRecord> chain_;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(RequestHeader, code) == 8, "result code at offset 8");
static_assert(offsetof(RequestHeader, first) == 12, "first entry at offset 12");
static_assert(offsetof(FileEntryRecord, nameLength) == 12, "name length at offset 12");
static_assert(offsetof(FileEntryRecord, name) == 16, "name at offset 16");
static_assert(offsetof(FileEntryRecord, isFolder) == 32, "folder flag at offset 32");
static_assert(offsetof(FileEntryRecord, next) == 92, "next at offset 92");
#endif

}  // namespace sky::devcloud
