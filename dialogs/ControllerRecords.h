#pragma once
// The records the cloud controller hands to the dialogs' completion functions. A record is valid
// only during the call.
#include "service/AlbumFolders.h"

#include <cstdint>
#include <string>

namespace sky {

// Shown in the password box in place of a remembered digest.
inline const std::u16string kPasswordPlaceholder = u"000000";
constexpr int32_t kProgressScale = 1000;

struct LoginRecord {
    bool done = false;
    bool success = false;
    bool useSavedCredentials = false;  // send the stored account and digest as they are
    bool autoLogin = false;            // "自动登录" box
    bool rememberPassword = false;     // "记住密码" box
    bool passwordFromSettings = false; // the password box shows the placeholder for the stored digest
    std::u16string account;
    std::u16string password;           // as typed, or the placeholder; replaced by the digest sent
    std::u16string message;
};

struct FolderResult {
    bool done = false;
    bool success = false;
    std::u16string name;  // the trimmed folder name
    std::u16string message;
};

struct UploadProgress {
    bool finished = false;
    bool success = false;
    int32_t progress = 0;  // 0 .. kProgressScale
    int32_t scale = 0;     // kProgressScale once finished
    std::u16string message;
};

struct UploadItem {
    std::u16string localPath;
    bool valid = false;     // exists and is not a folder
    bool uploaded = false;  // the service accepted it
    uint64_t size = 0;
};

using LoginDone = void (*)(LoginRecord* record);
using ListDone = void (*)(AlbumListResult* result);
using FolderDone = void (*)(FolderResult* result);
using UploadDone = void (*)(UploadProgress* progress);

}  // namespace sky
