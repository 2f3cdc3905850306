/*
 * Simulates the cloud service on the local disk, and logs each call. The caller creates a request
 * record, starts one operation on it, and then polls QueryRequest, which publishes the job's
 * outcome into the record. Login, listing, folder creation and upload each run on a worker thread
 * against a cloud folder chosen from devcloud.ini. Configured faults can delay or hang an
 * operation, force its code, or cut an upload short. Finished workers are joined on the next
 * CreateAsyncRequest, and Uninit cancels and joins the rest.
 */
#include "devcloud/DevCloud.h"

#include "devcloud/CloudPath.h"
#include "base/CallbackGuard.h"
#include "base/FileAccess.h"
#include "base/LongPath.h"
#include "base/TextConv.h"
#include "base/WinText.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <windows.h>

namespace sky::devcloud {

namespace {
constexpr const char16_t* kTempPrefix = u"~upload-";
constexpr DWORD kChunk = 64 * 1024;

// Null text arguments are logged as "(null)", so the log still shows the call.
std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : std::u16string(u"(null)"); }

// True only when name starts with the prefix, since rfind from position 0 can match nowhere else.
bool IsTempName(const std::u16string& name) { return name.rfind(kTempPrefix, 0) == 0; }

struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle() { Close(); }
    // Close resets h, so an explicit Close followed by the destructor never closes one handle
    // twice.
    void Close() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }
    bool ok() const { return h != INVALID_HANDLE_VALUE; }
};
}  // namespace

DevCloud& DevCloud::Get() {
    static DevCloud* cloud = new DevCloud();
    return *cloud;
}

void DevCloud::Log(const std::u16string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(line);
}

RequestRecord* DevCloud::Find(RequestHeader* request) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only addresses of live records are found; a deleted or unknown pointer yields null, and
    // callers then return kBadArgument.
    if (!request) return nullptr;
    for (RequestRecord* record : live_) {
        if (&record->header == request) return record;
    }
    return nullptr;
}

std::u16string DevCloud::Tag(RequestHeader* request) {
    RequestRecord* record = Find(request);
    return record ? u"#" + TextConv::FromInt(record->job->serial) : u"#?";
}

int32_t DevCloud::Init(int32_t hostValue, const char16_t* folder) {
    std::u16string data = folder ? std::u16string(folder) : std::u16string();
    Log(u"Init(" + TextConv::FromInt(hostValue) + u", " + Text(folder) + u")");
    if (data.empty()) return kBadArgument;
    std::u16string iniPath = data + u"\\devcloud.ini";
    std::string bytes;
    // On first use the default configuration is written out, so later runs read the same file.
    if (!FileAccess::ReadAll(iniPath, bytes)) {
        bytes = DevCloudConfig::DefaultText();
        FileAccess::MakeFolders(data);
        FileAccess::ReplaceContents(iniPath, bytes);
    }
    DevCloudConfig config;
    config.Parse(bytes);
    // The ini's folder, when set, replaces the default "devcloud" subfolder of the data folder.
    std::u16string cloud = config.folder.empty() ? data + u"\\devcloud" : config.folder;
    if (!FileAccess::MakeFolders(cloud)) return kFileIoFailed;
    std::lock_guard<std::mutex> lock(mutex_);
    config_.accounts = config.accounts;
    config_.folder = config.folder;
    // Faults set through SetFault win over the file's.
    if (!faultsOverridden_) config_.faults = config.faults;
    dataFolder_ = data;
    cloudFolder_ = cloud;
    initialised_ = true;
    return 0;
}

int32_t DevCloud::Uninit() {
    Log(u"Uninit()");
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        initialised_ = false;
        account_.clear();
        // Workers are taken out under the lock and joined only after it is released, because their
        // work (a login, a listing, Start itself) locks mutex_ too.
        workers.swap(workers_);
    }
    for (Worker& worker : workers) {
        // Cancel wakes any Sleep and stops an upload at its next chunk, so the join does not wait
        // out latency, a hang or the rest of a transfer.
        worker.job->Cancel();
        worker.thread->join();
        delete worker.thread;
    }
    return 0;
}

void DevCloud::ReapFinished() {
    std::vector<Worker> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Unfinished workers stay at the front in their order, and finished ones are cut from the
        // tail and joined outside the lock. A thread whose job is Done may still be returning, so
        // its join can wait briefly.
        auto split = std::stable_partition(workers_.begin(), workers_.end(),
                                           [](const Worker& w) { return !w.job->Done(); });
        finished.assign(split, workers_.end());
        workers_.erase(split, workers_.end());
    }
    for (Worker& worker : finished) {
        worker.thread->join();
        delete worker.thread;
    }
}

RequestHeader* DevCloud::CreateAsyncRequest(int32_t kind) {
    ReapFinished();
    std::lock_guard<std::mutex> lock(mutex_);
    // Serials rise by one per request, and the job carries the same serial that names an upload's
    // temp file.
    auto* record = new RequestRecord(kind, nextSerial_++);  // freed by DeleteAsyncRequest
    live_.insert(record);
    log_.push_back(u"CreateAsyncRequest(" + TextConv::FromInt(kind) + u") -> #" + TextConv::FromInt(record->job->serial));
    return &record->header;
}

int32_t DevCloud::DeleteAsyncRequest(RequestHeader* request) {
    RequestRecord* record = Find(request);
    Log(u"DeleteAsyncRequest(" + Tag(request) + u")");
    if (!record) return kBadArgument;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The record leaves live_ before it is deleted, so Find can no longer hand it out.
        live_.erase(record);
    }
    // The worker keeps its own reference to the job; cancelling lets it end and clean up.
    record->job->Cancel();
    delete record;
    return 0;
}

int32_t DevCloud::QueryRequest(RequestHeader* request, int32_t waitMs) {
    RequestRecord* record = Find(request);
    if (!record) return kBadArgument;
    // A record on which no operation was started reports kInvalidRequest at once.
    if (!record->started) {
        record->Publish(kInvalidRequest, {});
        return 0;
    }
    int32_t code = 0;
    std::vector<EntryData> entries;
    // While the job is still running after waitMs, the call returns 2000 without publishing, and
    // the caller polls again.
    if (!record->job->Wait(waitMs, code, entries)) return 2000;
    record->Publish(code, entries);
    return 0;
}

void DevCloud::Work(CloudJob& job, const Faults& faults, bool hang, int32_t forcedCode,
                    const std::function<void(CloudJob&)>& work) {
    // Latency comes first, and a cancel during it ends the job with kNetworkError before any work
    // is done.
    if (faults.latencyMs && job.Sleep(faults.latencyMs)) return job.Finish(kNetworkError);
    // A hang lasts until the request is deleted or Uninit cancels it.
    if (hang) {
        job.Sleep(UINT32_MAX);
        return job.Finish(kNetworkError);
    }
    // A forced code ends the job without touching the disk.
    if (forcedCode != 0) return job.Finish(forcedCode);
    work(job);
}

void DevCloud::Start(RequestRecord* record, const char16_t* operation, int32_t forcedCode,
                     std::function<void(CloudJob&)> work) {
    record->started = true;
    std::shared_ptr<CloudJob> job = record->job;
    Faults faults;
    bool initialised;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        faults = config_.faults;
        initialised = initialised_;
    }
    if (!initialised) {
        job->Finish(kNotInitialised);
        return;
    }
    // faults.hang names one operation, such as "upload", so only requests of that kind hang.
    bool hang = faults.hang == operation;
    // The thread holds its own shared_ptr to the job, so the record can be deleted while the work
    // still runs.
    auto* thread = new std::thread([job, faults, hang, forcedCode, work] {
        // The thread's entry: whatever fails in the work (memory, mostly) ends the request with an
        // error that the caller's query reads, not the host process. Finish keeps a first outcome.
        CallbackGuard::Run([&] { Work(*job, faults, hang, forcedCode, work); });
        job->Finish(kFileIoFailed);
    });
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.push_back(Worker{job, thread});
}

int32_t DevCloud::Login(const char16_t* account, const char16_t* digest, RequestHeader* request) {
    Log(u"Login(" + Text(account) + u", " + Text(digest) + u", " + Tag(request) + u")");
    RequestRecord* record = Find(request);
    if (!record) return kBadArgument;
    std::u16string name = account ? account : u"";
    std::u16string given = digest ? digest : u"";
    int32_t forced;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        forced = config_.faults.login;
    }
    // The account and digest are copied into the lambda, because the caller's strings need not
    // outlive this call.
    Start(record, u"login", forced, [this, name, given](CloudJob& job) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = config_.accounts.find(name);
        if (it == config_.accounts.end()) return job.Finish(kUnknownAccount);
        if (it->second != given) return job.Finish(kWrongPassword);
        // Success records the account, which later list, create and upload calls check before they
        // report kLoginExpired.
        account_ = name;
        job.Finish(0);
    });
    return 0;
}

int32_t DevCloud::Logout() {
    Log(u"Logout()");
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialised_) return kNotInitialised;
    account_.clear();
    return 0;
}

int32_t DevCloud::GetFilesList(const char16_t* folder, int32_t* flags, RequestHeader* request) {
    Log(u"GetFilesList(" + Text(folder) + u", " + (flags ? TextConv::FromInt(*flags) : u"(null)") + u", " +
        Tag(request) + u")");
    RequestRecord* record = Find(request);
    if (!record) return kBadArgument;
    std::u16string path = folder ? folder : u"";
    int32_t forced;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        forced = config_.faults.list;
        // Being signed out while initialised gives kLoginExpired; when the cloud is not
        // initialised, Start ends the job with kNotInitialised instead.
        if (forced == 0 && initialised_ && account_.empty()) forced = kLoginExpired;
    }
    Start(record, u"list", forced, [this, path](CloudJob& job) { ListFolder(job, path); });
    return 0;
}

void DevCloud::ListFolder(CloudJob& job, const std::u16string& remote) {
    std::vector<std::u16string> parts;
    int32_t code = CloudPath::Split(remote, parts);
    // Both "" and "/" list the root: the first through this exception, the second through an empty
    // component list.
    if (code == kPathEmpty) code = 0;  // "" lists the root like "/"
    if (code != 0) return job.Finish(code);
    std::u16string local;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        local = CloudPath::Join(cloudFolder_, parts);
    }
    if (!FileAccess::IsDirectory(local)) return job.Finish(kNameMissing);
    std::vector<EntryData> entries;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(WStr(LongPath::Extended(local + u"\\*")), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::u16string name = U16(found.cFileName);
            // Temp files of running uploads are hidden, so an unfinished picture never shows up in
            // a listing.
            if (name == u"." || name == u".." || IsTempName(name)) continue;
            EntryData entry;
            entry.name = name;
            entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            // The two 32-bit halves make the 64-bit size; for example, high 1 with low 0 is 4 GiB.
            entry.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
            entries.push_back(std::move(entry));
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    job.Finish(0, std::move(entries));
}

int32_t DevCloud::CreateNewFolder(const char16_t* path, RequestHeader* request) {
    Log(u"CreateNewFolder(" + Text(path) + u", " + Tag(request) + u")");
    RequestRecord* record = Find(request);
    if (!record) return kBadArgument;
    std::u16string remote = path ? path : u"";
    int32_t forced;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        forced = config_.faults.create;
        if (forced == 0 && initialised_ && account_.empty()) forced = kLoginExpired;
    }
    Start(record, u"create", forced, [this, remote](CloudJob& job) { MakeFolder(job, remote); });
    return 0;
}

void DevCloud::MakeFolder(CloudJob& job, const std::u16string& remote) {
    std::vector<std::u16string> parts;
    int32_t code = CloudPath::Split(remote, parts);
    if (code != 0) return job.Finish(code);
    if (parts.empty()) return job.Finish(kNameExists);  // the root always exists
    std::u16string local;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        local = CloudPath::Join(cloudFolder_, parts);
    }
    if (FileAccess::Query(local).exists) return job.Finish(kNameExists);
    // Only the last component is created, so "/a/b" without an existing "a" ends with
    // kNameMissing.
    if (!FileAccess::IsDirectory(FileAccess::FolderOf(local))) return job.Finish(kNameMissing);
    job.Finish(CreateDirectoryW(WStr(LongPath::Extended(local)), nullptr) ? 0 : kFileIoFailed);
}

int32_t DevCloud::Upload(const char16_t* local, const char16_t* remote, RequestHeader* request, const char16_t* extra) {
    Log(u"Upload(" + Text(local) + u", " + Text(remote) + u", " + Tag(request) + u", " + Text(extra) + u")");
    RequestRecord* record = Find(request);
    if (!record) return kBadArgument;
    std::u16string from = local ? local : u"";
    std::u16string to = remote ? remote : u"";
    int32_t forced;
    Faults faults;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An uploadStart fault fails the call itself and the record stays unstarted, so a query on
        // it then reports kInvalidRequest.
        if (config_.faults.uploadStart != 0) return config_.faults.uploadStart;
        faults = config_.faults;
        forced = faults.upload;
        if (forced == 0 && initialised_ && account_.empty()) forced = kLoginExpired;
    }
    // The faults are copied, so a SetFault made during the upload does not change this transfer.
    Start(record, u"upload", forced, [this, from, to, faults](CloudJob& job) { CopyUp(job, from, to, faults); });
    return 0;
}

void DevCloud::CopyUp(CloudJob& job, const std::u16string& local, const std::u16string& remote, Faults faults) {
    std::vector<std::u16string> parts;
    int32_t code = CloudPath::Split(remote, parts);
    if (code != 0) return job.Finish(code);
    // An upload needs a file name, and a remote path of only slashes gives no components.
    if (parts.empty()) return job.Finish(kPathEmpty);
    std::u16string target;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        target = CloudPath::Join(cloudFolder_, parts);
    }
    std::u16string folder = FileAccess::FolderOf(target);
    // The picture and the cloud folder can lie deeper than MAX_PATH: Win32 gets their extended form.
    Handle source(CreateFileW(WStr(LongPath::Extended(local)), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The source is checked before the folders, so a missing picture reports kFileMissing even
    // when the target folder is missing too.
    if (!source.ok()) return job.Finish(kFileMissing);
    if (!FileAccess::IsDirectory(folder)) return job.Finish(kNameMissing);
    // A folder at the target name is refused, while an existing file is replaced by the final
    // move.
    if (FileAccess::IsDirectory(target)) return job.Finish(kNameExists);

    // Written beside the target under a hidden name and moved into place only when complete, so a
    // failed or cancelled upload leaves nothing behind.
    const std::u16string temp =
        LongPath::Extended(folder + u"\\" + kTempPrefix + TextConv::FromInt(job.serial) + u".part");
    // The temp name comes from the serial, so serial 7 writes "~upload-7.part" in the target's
    // folder and two uploads into one folder do not collide.
    Handle out(CreateFileW(WStr(temp), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.ok()) return job.Finish(kFileIoFailed);
    std::vector<char> buffer(kChunk);
    uint64_t sent = 0;
    int32_t result = 0;
    // Skipped bytes count as sent at once and leave a hole in the copy: a picture of several GiB
    // (a sparse file) goes through the whole 64-bit path in moments.
    if (faults.skipBytes) {
        LARGE_INTEGER size{}, skip{};
        if (GetFileSizeEx(source.h, &size)) {
            // The skip is capped at the source size; if the size cannot be read, skip stays 0 and
            // nothing is skipped.
            skip.QuadPart = static_cast<LONGLONG>(std::min<uint64_t>(faults.skipBytes, static_cast<uint64_t>(size.QuadPart)));
        }
        if (!SetFilePointerEx(source.h, skip, nullptr, FILE_BEGIN) || !SetFilePointerEx(out.h, skip, nullptr, FILE_BEGIN)) {
            result = kFileIoFailed;
        }
        sent = static_cast<uint64_t>(skip.QuadPart);
        job.bytesSent = sent;
    }
    // Recording the skipped bytes keeps them out of the rate calculation below.
    const uint64_t skipped = sent;
    DWORD started = GetTickCount();
    while (result == 0) {
        if (job.Cancelled()) { result = kNetworkError; break; }
        DWORD got = 0;
        if (!ReadFile(source.h, buffer.data(), kChunk, &got, nullptr)) { result = kFileIoFailed; break; }
        if (got == 0) break;
        // The chunk that would reach failAfterBytes is not written, yet progress shows the full
        // threshold. With 100000 and a larger source, 65536 bytes are written and bytesSent reads
        // 100000.
        if (faults.failAfterBytes && sent + got >= faults.failAfterBytes) {
            job.bytesSent = faults.failAfterBytes;
            result = kNetworkError;
            break;
        }
        DWORD written = 0;
        if (!WriteFile(out.h, buffer.data(), got, &written, nullptr) || written != got) { result = kFileIoFailed; break; }
        sent += got;
        job.bytesSent = sent;
        if (faults.uploadRate) {
            // Sleep until the bytes so far fit the rate.
            uint64_t due = (sent - skipped) * 1000 / faults.uploadRate;
            DWORD elapsed = GetTickCount() - started;
            if (due > elapsed && job.Sleep(static_cast<uint32_t>(due - elapsed))) { result = kNetworkError; break; }
        }
    }
    // A copy whose end was skipped too still gets its full length.
    if (result == 0 && skipped && !SetEndOfFile(out.h)) result = kFileIoFailed;
    // The temp file is closed before the move and the delete, because it was opened with no
    // sharing, which would make both fail while it is open.
    out.Close();
    if (result == 0 && !MoveFileExW(WStr(temp), WStr(LongPath::Extended(target)), MOVEFILE_REPLACE_EXISTING)) {
        result = kFileIoFailed;
    }
    // On any failure the partial temp file is removed, and the target keeps whatever it held
    // before.
    if (result != 0) DeleteFileW(WStr(temp));
    job.Finish(result);
}

int32_t DevCloud::GetUploadDetails(RequestHeader* request, void* details) {
    RequestRecord* record = Find(request);
    if (!record || !details) return kBadArgument;
    // bytesSent is read without waiting, so this reports the progress of an upload that is still
    // running.
    uint64_t sent = record->job->bytesSent;
    uint32_t low = static_cast<uint32_t>(sent), high = static_cast<uint32_t>(sent >> 32);
    // The count's low half goes to byte 8 of the caller's block and its high half to byte 12; for
    // example, 5 GiB gives 0x40000000 and 1.
    std::memcpy(static_cast<char*>(details) + 8, &low, 4);
    std::memcpy(static_cast<char*>(details) + 12, &high, 4);
    return 0;
}

int32_t DevCloud::Unsupported(const char* name) {
    Log(TextConv::FromAscii(name) + u"()");
    return kUnsupported;
}

int32_t DevCloud::SetFault(const char16_t* key, const char16_t* value) {
    std::u16string k = key ? key : u"";
    std::u16string v = value ? value : u"";
    std::lock_guard<std::mutex> lock(mutex_);
    // reset clears all faults, including those from devcloud.ini, and clears the log;
    // faultsOverridden_ keeps a later Init from restoring the file's faults.
    if (k == u"reset") {
        faultsOverridden_ = true;
        config_.faults = Faults();
        log_.clear();
        return 0;
    }
    if (k == u"clear_log") {
        log_.clear();
        return 0;
    }
    // A key or value that config_.SetFault rejects returns kBadArgument and leaves the override
    // flag as it was.
    if (!config_.SetFault(k, v)) return kBadArgument;
    faultsOverridden_ = true;
    return 0;
}

int32_t DevCloud::CopyLog(char16_t* buffer, int32_t capacity) {
    std::u16string text;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::u16string& line : log_) text += line + u"\n";
    }
    // needed counts the terminator: lines "A" and "BC" give "A\nBC\n" and 6. The text is copied
    // only when the buffer holds all of it, so a null buffer just asks for the size.
    int32_t needed = static_cast<int32_t>(text.size() + 1);
    if (buffer && capacity >= needed) std::memcpy(buffer, text.c_str(), needed * sizeof(char16_t));
    return needed;
}

}  // namespace sky::devcloud
