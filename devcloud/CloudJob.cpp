/*
 * Implements the state a development-cloud request shares with its worker thread, and the record
 * its caller holds. The worker sleeps, checks for cancellation and ends the job with Finish, while
 * the caller waits on the same mutex and condition variable. RequestRecord::Publish then copies
 * the outcome into the caller's header and a linked chain of entry records.
 */
#include "devcloud/CloudJob.h"

#include <chrono>
#include <climits>
#include <cstring>

namespace sky::devcloud {

bool CloudJob::Sleep(uint32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    // UINT32_MAX is the only wait with no timeout, and only Cancel ends it, so it always reports
    // cancelled.
    if (ms == UINT32_MAX) {
        changed_.wait(lock, [this] { return cancelled_; });
        return true;
    }
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return cancelled_; });
    return cancelled_;
}

bool CloudJob::Cancelled() {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
}

void CloudJob::Cancel() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancelled_ = true;
    }
    changed_.notify_all();
}

void CloudJob::Finish(int32_t code, std::vector<EntryData> entries) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the first outcome counts: a later Finish, such as the worker's fallback after its
        // work already finished, changes nothing.
        if (done_) return;
        done_ = true;
        code_ = code;
        entries_ = std::move(entries);
    }
    changed_.notify_all();
}

bool CloudJob::Wait(int32_t waitMs, int32_t& code, std::vector<EntryData>& entries) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (waitMs < 0) changed_.wait(lock, [this] { return done_; });
    else changed_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return done_; });
    if (!done_) return false;
    code = code_;
    // Entries are copied, not moved, so repeated waits each see the full list.
    entries = entries_;
    return true;
}

bool CloudJob::Done() {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

RequestRecord::RequestRecord(int32_t kind, uint32_t serial) : job(std::make_shared<CloudJob>(kind, serial)) {
    std::memset(&header, 0, sizeof header);
    header.magic = kMagic;
    header.kind = kind;
    header.owner = this;
}

void RequestRecord::Publish(int32_t code, const std::vector<EntryData>& entries) {
    header.code = code;
    // The code is refreshed on every call, but the chain is built only once, so name and next
    // pointers handed out earlier stay valid.
    if (resultRead) return;
    resultRead = true;
    // Reserving first keeps names_ from reallocating, which would move the strings whose data()
    // pointers the records already hold.
    names_.reserve(entries.size());
    chain_.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        names_.push_back(entries[i].name);
        FileEntryRecord& record = chain_[i];
        std::memset(&record, 0, sizeof record);
        // Serials are 1-based, and a size is split into 32-bit halves: 5 GiB gives sizeLow
        // 0x40000000 and sizeHigh 1.
        record.serial = static_cast<uint32_t>(i + 1);
        record.sizeLow = static_cast<uint32_t>(entries[i].size);
        record.sizeHigh = static_cast<uint32_t>(entries[i].size >> 32);
        record.nameLength = static_cast<uint32_t>(names_[i].size());
        record.name = names_[i].data();
        record.isFolder = entries[i].isFolder ? 1 : 0;
    }
    // The last record's next stays null from the memset, which ends the chain.
    for (size_t i = 0; i + 1 < chain_.size(); ++i) chain_[i].next = &chain_[i + 1];
    header.first = chain_.empty() ? nullptr : &chain_[0];
}

}  // namespace sky::devcloud
